// ESLint's configuration for every JavaScript file in the tree (tools/lint
// runs it). The recommended rules, with the globals of wherever each file
// runs. It sits at the root so that tools/*.cjs is within its reach; its
// packages come from web/, where the lockfile pins them.
import { createRequire } from 'node:module';

const fromWeb = createRequire(new URL('./web/package.json', import.meta.url));
const js = fromWeb('@eslint/js');
const globals = fromWeb('globals');

// What a browser loads: the page, and the pages the tests and benchmarks
// serve beside it; their service workers have a worker's names instead.
const pages = ['web/site/**/*.js', 'web/bench/floor/**/*.js', 'web/tests/neighbour/**/*.js'];
const workers = ['**/sw.js'];

export default [
  { ignores: ['**/node_modules/', 'build*/', 'out/'] },
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module' },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    // `const { key, ...rest } = o` is how a copy without a key is made.
    rules: { 'no-unused-vars': ['error', { ignoreRestSiblings: true }] },
  },
  // The build, the tools, the tests and the benchmarks run under node.
  { ignores: [...pages, ...workers], languageOptions: { globals: globals.node } },
  { files: ['**/*.cjs'], languageOptions: { sourceType: 'commonjs' } },
  // The tests and benchmarks also hand functions to the browser to run in
  // the page (executeScript, evaluate), which use the page's names.
  {
    files: ['web/tests/**/*.js', 'web/bench/**/*.js', 'web/lib/**/*.js'],
    ignores: [...pages, ...workers],
    languageOptions: { globals: globals.browser },
  },
  { files: pages, ignores: workers, languageOptions: { globals: globals.browser } },
  { files: workers, languageOptions: { sourceType: 'script', globals: globals.serviceworker } },
  // The names the site's build (web/tools/make-site) gives through
  // esbuild's define.
  {
    files: ['web/site/**/*.js'],
    languageOptions: {
      globals: {
        LOTSPLIT_CORE_FILE: 'readonly',
        LOTSPLIT_APP: 'readonly',
        LOTSPLIT_BUILD: 'readonly',
        LOTSPLIT_FILES: 'readonly',
      },
    },
  },
];
