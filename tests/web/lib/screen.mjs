// What the page's canvas shows, read back as the player sees it: the colour at the middle of
// each of the game's 320x200 pixels, and texts in the game's own font.

// Runs in the page: the picture as 64,000 colours (0xRRGGBB), row by row.
function readCanvas() {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const sx = canvas.width / 320;
  const sy = canvas.height / 200;
  const out = new Array(64000);
  for (let y = 0; y < 200; ++y) {
    const row = Math.floor((y + 0.5) * sy) * canvas.width;
    for (let x = 0; x < 320; ++x) {
      const i = (row + Math.floor((x + 0.5) * sx)) * 4;
      out[y * 320 + x] = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    }
  }
  return out;
}

export const picture = (page) => page.evaluate(readCanvas);

// Where text stands in the picture, drawn in the 512-byte font (codes 0x20 to 0x5F, 8x8,
// bit 7 leftmost) in some two colours at an even row and a multiple of 4 pixels; or undefined.
export function findText(pixels, font, text) {
  const glyph = (c, r) => font[(c.charCodeAt(0) - 0x20) * 8 + r];
  const width = 8 * text.length;
  for (let y = 0; y + 8 <= 200; y += 2) {
    for (let x = 0; x + width <= 320; x += 4) {
      let fg;
      let bg;
      let ok = true;
      for (let r = 0; r < 8 && ok; ++r) {
        for (let i = 0; i < width && ok; ++i) {
          const on = glyph(text[i >> 3], r) & (0x80 >> (i & 7));
          const colour = pixels[(y + r) * 320 + x + i];
          if (on) fg ??= colour;
          else bg ??= colour;
          ok = colour === (on ? fg : bg) && fg !== bg;
        }
      }
      if (ok) return { x, y };
    }
  }
  return undefined;
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until the canvas shows one of the texts, and says which; throws after timeoutMs.
export async function untilAnyText(page, font, texts, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const pixels = await picture(page);
    const shown = texts.find((t) => findText(pixels, font, t));
    if (shown) return shown;
    if (Date.now() > end) throw new Error(`none of ${texts.join(', ')} appeared on the canvas`);
    await pause(100);
  }
}

// Waits until the canvas shows text; throws after timeoutMs.
export async function untilText(page, font, text, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const at = findText(await picture(page), font, text);
    if (at) return at;
    if (Date.now() > end) throw new Error(`"${text}" did not appear on the canvas`);
    await pause(100);
  }
}
