"use strict";
// A compact 2048: a 4 x 4 grid, tiles slide and merge, a new 2 or 4 after every move.
(function () {
  const size = 4;
  const board = document.getElementById("board");
  const scoreText = document.getElementById("score");
  const bestText = document.getElementById("best");
  let grid = new Array(size * size).fill(0);
  let score = 0;
  const cells = [];
  for (let i = 0; i < size * size; i++) {
    const cell = document.createElement("div");
    cell.className = "cell";
    board.appendChild(cell);
    cells.push(cell);
  }
  function spawn() {
    const empty = grid.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
    if (!empty.length) return;
    grid[empty[Math.floor(Math.random() * empty.length)]] = Math.random() < 0.9 ? 2 : 4;
  }
  function draw() {
    grid.forEach((v, i) => {
      cells[i].textContent = v ? String(v) : "";
      cells[i].className = "cell" + (v ? (v > 2048 ? " big" : " t" + v) : "");
    });
    scoreText.textContent = String(score);
    const best = Math.max(score, Number(localStorage.getItem("reference-best") || 0));
    localStorage.setItem("reference-best", String(best));
    bestText.textContent = String(best);
  }
  function indices(k, dir) {
    // dir: 0 up, 1 left, 2 down, 3 right; the first index is the edge the tiles slide to.
    const r = [];
    for (let j = 0; j < size; j++) {
      if (dir === 0) r.push(j * size + k);
      if (dir === 2) r.push((size - 1 - j) * size + k);
      if (dir === 1) r.push(k * size + j);
      if (dir === 3) r.push(k * size + size - 1 - j);
    }
    return r;
  }
  function move(dir) {
    let moved = false;
    for (let k = 0; k < size; k++) {
      const at = indices(k, dir);
      const values = at.map((i) => grid[i]).filter((v) => v);
      const merged = [];
      for (let j = 0; j < values.length; j++) {
        if (values[j] === values[j + 1]) {
          merged.push(values[j] * 2);
          score += values[j] * 2;
          j++;
        } else {
          merged.push(values[j]);
        }
      }
      at.forEach((i, j) => {
        const v = merged[j] || 0;
        if (grid[i] !== v) moved = true;
        grid[i] = v;
      });
    }
    if (moved) spawn();
    draw();
  }
  document.addEventListener("keydown", (e) => {
    const dir = {ArrowUp: 0, ArrowLeft: 1, ArrowDown: 2, ArrowRight: 3}[e.key];
    if (dir !== undefined) { e.preventDefault(); move(dir); }
  });
  let start = null;
  document.addEventListener("touchstart", (e) => { start = e.touches[0]; }, {passive: true});
  document.addEventListener("touchend", (e) => {
    if (!start) return;
    const t = e.changedTouches[0];
    const dx = t.clientX - start.clientX, dy = t.clientY - start.clientY;
    start = null;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < 20) return;
    move(Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 3 : 1) : (dy > 0 ? 2 : 0));
  });
  spawn();
  spawn();
  draw();
  // What the browser test waits for: the board drawn in its web font.
  document.fonts.ready.then(() => requestAnimationFrame(() => { window.referenceReadyMs = performance.now(); }));
})();
