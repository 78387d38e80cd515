// A player's set-up against the computer, typed with real key events, from the question
// "AGAINST THE COMPUTER?" to the first turn's "PRESS ENTER TO BEGIN".
import { untilText } from './screen.mjs';

export async function setUpAgainstTheComputer(page, font, { name, female = false }) {
  await untilText(page, font, 'AGAINST THE COMPUTER?');
  await page.keyboard.press('Enter');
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
  await untilText(page, font, 'PRESS ENTER TO BEGIN', 30000);
}
