;; An indirect call directly before a try, and the same call with a nop
;; between them. In both, the call lies outside the inner try, so only the
;; outer catch may see its exception: both return 7 and never call
;; env.reached. WebKit's in-place wasm interpreter (WebKitGTK 2.50.6) runs
;; the inner try's handler in `faulty` (reached 1), not in `apart`:
;;
;;   wat2wasm --enable-exceptions try_after_indirect_call.wat -o /tmp/t.wasm
;;   jsc -e 'const i = new WebAssembly.Instance(new WebAssembly.Module(read("/tmp/t.wasm", "binary")),
;;     {env: {reached: (n) => print("the inner try caught it:", n)}}); print(i.exports.faulty(), i.exports.apart())'
;;
;; The build's check (../check-try-after-indirect-call) must name `faulty`
;; alone.
(module
  (import "env" "reached" (func $reached (param i32)))
  (tag $failure (param i32))
  (type $thrower (func))
  (table 1 funcref)
  (elem (i32.const 0) $throw)
  (func $throw (throw $failure (i32.const 7)))
  (func (export "faulty") (result i32)
    try (result i32)
      i32.const 0
      call_indirect (type $thrower)
      try
        nop
      catch_all
        i32.const 1
        call $reached
        rethrow 0
      end
      i32.const 0
    catch $failure
    end)
  (func (export "apart") (result i32)
    try (result i32)
      i32.const 0
      call_indirect (type $thrower)
      nop
      try
        nop
      catch_all
        i32.const 2
        call $reached
        rethrow 0
      end
      i32.const 0
    catch $failure
    end))
