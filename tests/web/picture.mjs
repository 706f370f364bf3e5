// What a screenshot shows, read from its pixels: the board where the player's camera puts it,
// the leaderboard's rows. The PNG is decoded by the browser itself, so no image library is
// needed here.

// { width, height, data: RGBA bytes } of a PNG buffer, decoded in PAGE.
export async function pixels(page, png) {
  const b64 = await page.evaluate(async (src) => {
    const blob = await (await fetch("data:image/png;base64," + src)).blob();
    const bmp = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext("2d");
    g.drawImage(bmp, 0, 0);
    const d = g.getImageData(0, 0, bmp.width, bmp.height).data;
    let s = "";
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return JSON.stringify([bmp.width, bmp.height, btoa(s)]);
  }, Buffer.from(png).toString("base64"));
  const [width, height, data] = JSON.parse(b64);
  return { width, height, data: Buffer.from(data, "base64") };
}

// The board's paint: its red and green rings, its cream and black segments.
const kinds = {
  red: (r, g, b) => r > 130 && g < 90 && b < 90 && r > 2 * g,
  green: (r, g, b) => g > 80 && g > 1.4 * r && g > 1.2 * b,
  cream: (r, g, b) => r > 185 && g > 165 && b > 110 && r > b + 25,
  black: (r, g, b) => r + g + b < 90,
};

function kindsIn(img, cx, cy, radius) {
  const n = { red: 0, green: 0, cream: 0, black: 0, all: 0 };
  for (let y = Math.max(0, Math.round(cy - radius)); y < Math.min(img.height, cy + radius); y++)
    for (let x = Math.max(0, Math.round(cx - radius)); x < Math.min(img.width, cx + radius); x++) {
      if ((x - cx) ** 2 + (y - cy) ** 2 > radius * radius) continue;
      const i = 4 * (y * img.width + x);
      const [r, g, b] = [img.data[i], img.data[i + 1], img.data[i + 2]];
      n.all++;
      for (const [k, is] of Object.entries(kinds)) if (is(r, g, b)) n[k]++;
    }
  return n;
}

// The aiming view: the board stands in the middle of the screen, a little above the centre,
// its height about a third of the screen's. Its red and green are found in the middle band
// and their centre must be where the board belongs; around it all four paints must show.
export function boardColours(img) {
  const { width: w, height: h } = img;
  let sx = 0, sy = 0, count = 0;
  for (let y = Math.round(0.15 * h); y < 0.85 * h; y++)
    for (let x = Math.round(0.35 * w); x < 0.65 * w; x++) {
      const i = 4 * (y * w + x);
      const [r, g, b] = [img.data[i], img.data[i + 1], img.data[i + 2]];
      if (kinds.red(r, g, b) || kinds.green(r, g, b)) {
        sx += x;
        sy += y;
        count++;
      }
    }
  if (count < 50) return { ok: false, what: `no board red or green in the middle (${count} pixels)` };
  const cx = sx / count, cy = sy / count;
  const n = kindsIn(img, cx, cy, 0.14 * h);
  const share = (k) => n[k] / n.all;
  const placed = Math.abs(cx - w / 2) < 0.08 * w && cy > 0.35 * h && cy < 0.65 * h;
  const painted = share("red") > 0.02 && share("green") > 0.02 && share("cream") > 0.08 && share("black") > 0.08;
  const pct = (k) => `${k} ${(100 * share(k)).toFixed(0)}%`;
  return {
    ok: placed && painted,
    what: `board centre (${cx.toFixed(0)}, ${cy.toFixed(0)}) of ${w}x${h}; ` +
      ["red", "green", "cream", "black"].map(pct).join(", "),
  };
}

// The leaderboard: a stored result fills row 1 (its rank, value and date in light paint on the
// row's plate); row 2 has nothing. Rows are 60 design pixels apart from y 70 (up from centre).
export function leaderboardRows(img, rowsShown = 1) {
  const { width: w, height: h } = img;
  const s = (3 * w < 4 * h ? (w * 3) / 4 : h) / 720;
  const light = (row) => {
    const cy = h / 2 - (70 - 60 * row) * s;
    let n = 0;
    for (let y = Math.round(cy - 15 * s); y < cy + 15 * s; y++)
      for (let x = Math.round(w / 2 - 380 * s); x < w / 2 + 380 * s; x++) {
        const i = 4 * (y * w + x);
        if (img.data[i] > 200 && img.data[i + 1] > 190 && img.data[i + 2] > 150) n++;
      }
    return n;
  };
  const lit = [0, 1, 2].map(light);
  const ok = lit.slice(0, rowsShown).every((n) => n > 40) && lit.slice(rowsShown).every((n) => n < 10);
  return { ok, what: `light pixels in rows 1-3: ${lit.join(", ")}` };
}
