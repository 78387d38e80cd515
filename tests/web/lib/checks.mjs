// Named checks run in order, each with a time limit; the last line says how many passed.
export function checkList() {
  let passed = 0;
  let failed = 0;
  return {
    async check(name, body, timeoutMs = 30000) {
      let timer;
      try {
        await Promise.race([
          body(),
          new Promise((_, reject) => {
            timer = setTimeout(() => reject(new Error(`took longer than ${timeoutMs} ms`)), timeoutMs);
          }),
        ]);
        passed++;
        console.log(`ok: ${name}`);
        return true;
      } catch (e) {
        failed++;
        console.log(`FAILED: ${name}: ${e.message}`);
        return false;
      } finally {
        clearTimeout(timer);
      }
    },
    summary() {
      console.log(`${passed} passed, ${failed} failed`);
      return failed === 0;
    },
  };
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Waits until condition() holds; throws with message after timeoutMs.
export async function eventually(condition, message, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(message);
    await new Promise((r) => setTimeout(r, 100));
  }
}
