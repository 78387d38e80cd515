# need_browser: Debian's Chromium and the web tests' pinned puppeteer-core (which brings no
# browser of its own), for the scripts that drive the page in headless Chromium.
need_browser() {
  source scripts/lib/packages.sh
  need_packages chromium
  (cd tests/web && npm ci --no-audit --no-fund --silent)
}
