// A scripted player for the browser: every tap and every dart by touch at design points, and
// a zero-one finish planned from the scores the event stream reports.

// Buttons in design coordinates (from the screen's centre, y up), as the window tests click.
export const at = {
  signInOK: [-140, -92],
  firstRunClose: [60, -192],
  start: [-262, -112],
  zeroOneCard: [-262, 26],
  stage: (n) => [-350 + 350 * n, 4],
  gameStartYes: [-150, -142],
  rulePage: [0, 0],
  resultOK: [0, -185],
  unlockToMenu: [180, -185],
  leaderboard: [-560, 274],
  leaderboardClose: [0, -262],
};

// Where to drag the dart (design pixels from where it is offered, y up) so that, held still
// until the camera has followed it, a flick lands on this area. Read off a headless run on a
// phone-sized screen; the room's sway can still carry a dart into a neighbour.
export const aims = [
  { name: "bull", score: 50, dx: 0, dy: -17 },
  { name: "20", score: 20, dx: 0, dy: 18 },
  { name: "1", score: 1, dx: 13, dy: 15 },
  { name: "5", score: 5, dx: -11, dy: 15 },
];

// The fewest darts that take REMAINING to exactly 0 with these aims, for every total up to
// MAX (zero-one counts out exactly: a dart past 0 is a bust).
export function plan(max) {
  const need = new Array(max + 1).fill(Infinity);
  need[0] = 0;
  for (let r = 1; r <= max; r++)
    for (const a of aims) if (a.score <= r) need[r] = Math.min(need[r], 1 + need[r - a.score]);
  return need;
}

// The aim for a dart with REMAINING points left: the one that leaves the fewest darts after
// it (the earlier aim in the list when two tie).
export function chooseAim(remaining, need) {
  let best = null;
  for (const a of aims) {
    if (a.score > remaining) continue;
    const left = need[remaining - a.score];
    if (!best || left < best.left) best = { aim: a, left };
  }
  return best.aim;
}
