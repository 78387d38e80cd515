// Debian's Chromium, headless, driven by puppeteer-core, on the page served from 127.0.0.1 by
// scribblot-server (of the native build).
import { mkdtempSync, rmSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
import { EventEmitter } from 'node:events';
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

export const siteFolder = new URL('../../../build-web/site/', import.meta.url).pathname;
const serverProgram = new URL('../../../build/server/scribblot-server', import.meta.url).pathname;

// The page's files, without the precompressed copies (FILE.br, FILE.gz) that stand beside them.
export const siteFiles = () => readdirSync(siteFolder).filter((n) => !/\.(br|gz)$/.test(n));

// Starts the server on a free port: its address, and an emitter of 'request' ({ method, url })
// for each request it answers; close() ends it.
export function serve(folder) {
  const child = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--site', folder, '--log-requests'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const server = new EventEmitter();
  server.close = () => child.kill('SIGTERM');
  return new Promise((done, fail) => {
    child.once('error', fail);
    child.once('exit', (code) => fail(new Error(`scribblot-server ended (${code}) before it listened`)));
    createInterface({ input: child.stdout }).on('line', (line) => {
      const listening = /^listening on (http:\/\/\S+)$/.exec(line);
      if (listening) return done({ server, url: `${listening[1]}/` });
      const [method, url] = line.split(' ');
      server.emit('request', { method, url });
    });
  });
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH');
}

// Starts the server and a browser with a fresh profile; close() ends both. The server is
// handed out too, for a test to see what the browser asks of it.
export async function openBrowser({ mute = true } = {}) {
  const { server, url } = await serve(siteFolder);
  const profile = mkdtempSync(join(tmpdir(), 'scribblot-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (mute) args.push('--mute-audio');
  // Chromium's sandbox cannot run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  return {
    browser,
    server,
    url,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// CPU seconds used so far by the browser and every process under it.
export function browserCpuSeconds(browser) {
  const root = browser.process().pid;
  const stats = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      stats.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {}
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = stats.get(p)?.parent ?? 0) if (p === root) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, s] of stats) if (inTree(pid)) ticks += s.ticks;
  return ticks / 100;
}
