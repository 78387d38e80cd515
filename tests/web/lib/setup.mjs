// Set-ups typed with real key events: a player's against the computer, from the question
// "AGAINST THE COMPUTER?" to the first turn's "PRESS ENTER TO BEGIN", and one contestant's
// questions; and the whole-game tests' puzzles, for a page's save folder.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { untilText } from './screen.mjs';

const root = new URL('../../../', import.meta.url).pathname;

// One contestant's questions, from "MALE OR FEMALE CONTESTANT?" to the name entered.
export async function setUpContestant(page, font, { name, female = false }) {
  await untilText(page, font, 'MALE OR FEMALE CONTESTANT?');
  if (female) await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await untilText(page, font, 'ANOTHER PLAYER?');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await untilText(page, font, 'YOUR NAME');
  await page.keyboard.type(name);
  await untilText(page, font, name.toUpperCase());
  await page.keyboard.press('Enter');
}

export async function setUpAgainstTheComputer(page, font, contestant) {
  await untilText(page, font, 'AGAINST THE COMPUTER?');
  await page.keyboard.press('Enter');
  await setUpContestant(page, font, contestant);
  await untilText(page, font, 'PRESS ENTER TO BEGIN', 30000);
}

// The whole-game tests' puzzles (every regular puzzle CAT, every speed puzzle DOG, each a
// square drawn in a second), as file name and bytes, from the native helper.
export function fixturePuzzles() {
  const work = mkdtempSync(join(tmpdir(), 'scribblot-web-puzzles-'));
  try {
    execFileSync(join(root, 'build/tests/web/web-fixture-puzzles'), [work]);
    return readdirSync(work).map((name) => [name, [...readFileSync(join(work, name))]]);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}
