#!/usr/bin/env python3
"""lngtool report's page in a real browser: headless Chromium, driven through ChromeDriver's
WebDriver interface (the standard library's HTTP client, nothing to install but Debian's chromium and
chromium-driver). It loads the page of the demonstration in a German file with a caption too long and
an entry the program refuses, reads the table and the outlines back as the browser lays them out,
checks them against lngtool shots' places of the same texts, sorts the table by a heading's link, and
keeps a screenshot of the page.

    ReportInBrowser.py --lngtool LNGTOOL --demo DEMO_DIR --work WORK_DIR [--screenshot FILE.png]
"""

import argparse
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import time
import urllib.request

# The colour of each state, as the report draws it.
COLOURS = {
    "translated": (46, 125, 50),
    "identical": (2, 119, 189),
    "to review": (249, 168, 37),
    "missing": (239, 108, 0),
    "does not fit": (213, 0, 249),
    "error": (198, 40, 40),
}

# What the browser shows of the page: the rows of the table in the template's order (their cells'
# texts), the window's picture and each outline of it, placed and coloured as laid out.
READ_BACK = """
const box = element => { const r = element.getBoundingClientRect(); return {x: r.x, y: r.y, width: r.width, height: r.height}; };
return {
  rows: [...document.querySelectorAll('#by-form tbody tr')].map(row => [...row.cells].map(cell => cell.innerText.trim())),
  picture: box(document.querySelector('#picture-frmMain img')),
  outlines: [...document.querySelectorAll('#picture-frmMain a.outline')].map(outline => Object.assign(box(outline),
      {key: outline.dataset.key, colour: getComputedStyle(outline).borderTopColor})),
};
"""


def Rgb(colour):
    """(r, g, b) of a CSS colour as getComputedStyle gives it: rgb(r, g, b) or rgba(r, g, b, a)."""
    return tuple(int(float(part)) for part in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3])


class WebDriver:
    """The few WebDriver commands the test needs, over HTTP."""

    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=60) as response:
            return json.loads(response.read() or b"{}").get("value")

    def start(self, chromium, profile):
        arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     f"--user-data-dir={profile}", "--window-size=1400,1000", "--hide-scrollbars"]
        # Chromium will not start as root with its sandbox; users who are not root keep it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.append("--no-sandbox")
        capabilities = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": chromium, "args": arguments}}}}
        self.session = self.call("POST", "/session", capabilities)["sessionId"]

    def command(self, method, path, body=None):
        return self.call(method, f"/session/{self.session}{path}", body)

    def elements(self, selector, within=None):
        path = f"/element/{within}/elements" if within else "/elements"
        found = self.command("POST", path, {"using": "css selector", "value": selector})
        return [next(iter(element.values())) for element in found]

    def text(self, element):
        return self.command("GET", f"/element/{element}/text")

    def attribute(self, element, name):
        return self.command("GET", f"/element/{element}/attribute/{name}")

    def css(self, element, name):
        return self.command("GET", f"/element/{element}/css/{name}")

    def rect(self, element):
        return self.command("GET", f"/element/{element}/rect")

    def displayed(self, element):
        return self.command("GET", f"/element/{element}/displayed")

    def stop(self):
        if self.session:
            self.command("DELETE", "")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode not in (0, 1):
        sys.exit(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr}")
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lngtool", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--screenshot")
    options = parser.parse_args()
    chromium = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    chromedriver = os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver")
    if not chromium or not chromedriver:
        sys.exit("needs chromium and chromedriver on PATH (Debian: chromium chromium-driver)")

    work = options.work
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    form = os.path.join(options.demo, "Main.dfm")
    template = os.path.join(work, "template.lng")
    run([options.lngtool, "extract", form, "--sources", options.demo, "-o", template])
    with open(os.path.join(options.demo, "lang", "german.lng"), encoding="utf-8") as german:
        text = german.read()
    text = text.replace("frmMain.btnClick.Caption=Hier klicken",
                        "frmMain.btnClick.Caption=Hier klicken, um fortzufahren und noch viel mehr")
    text = text.replace("frmMain.rbFrench.Caption=Französisch\n", "")
    text = text.replace("[Custom]", "frmMain.Color=clRed\n\n[Custom]")
    language = os.path.join(work, "german.lng")
    with open(language, "w", encoding="utf-8") as file:
        file.write(text)
    run([options.lngtool, "report", "--template", template, "--forms", form, "-o", os.path.join(work, "report"), language])
    run([options.lngtool, "shots", "--forms", form, "-o", os.path.join(work, "shots"), language])
    with open(os.path.join(work, "shots", "frmMain.json"), encoding="utf-8") as places:
        shown = {text["key"]: text for text in json.load(places)["texts"]}

    port = free_port()
    driver_process = subprocess.Popen([chromedriver, f"--port={port}"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
    driver = WebDriver(port)
    failures = []
    try:
        for _ in range(100):
            try:
                if driver.call("GET", "/status").get("ready"):
                    break
            except OSError:
                pass
            time.sleep(0.1)
        # A fresh profile of the browser's own, in the work folder: the browser may still be
        # writing to it while it ends.
        driver.start(chromium, os.path.join(work, "profile"))
        driver.command("POST", "/url", {"url": "file://" + os.path.abspath(os.path.join(work, "report", "german.html"))})

        # The table and the outlines as the browser lays them out, read in one call: the page
        # itself holds no script, and its policy would refuse one.
        seen = driver.command("POST", "/execute/sync", {"script": READ_BACK, "args": []})
        states = {row[1]: row[4] for row in seen["rows"]}
        expected = {"frmMain.btnClick.Caption": "does not fit", "frmMain.Color": "error",
                    "frmMain.rbFrench.Caption": "missing", "frmMain.rbGerman.Caption": "translated",
                    "MessageText": "translated"}
        for key, state in expected.items():
            if states.get(key) != state:
                failures.append(f"the row of {key} reads {states.get(key)!r}, not {state!r}")

        # Each outline where lngtool shots places its text in the picture, in its state's colour.
        origin = seen["picture"]
        if len(seen["outlines"]) < 20:
            failures.append(f"only {len(seen['outlines'])} outlines in the window's picture")
        for outline in seen["outlines"]:
            key = outline["key"]
            place = shown.get(key)
            if place is None:
                failures.append(f"an outline for {key}, which shots does not place")
                continue
            got = (round(outline["x"] - origin["x"]), round(outline["y"] - origin["y"]), round(outline["width"]),
                   round(outline["height"]))
            wanted = (place["x"], place["y"], place["width"], place["height"])
            if got != wanted:
                failures.append(f"the outline of {key} is at {got}, shots places it at {wanted}")
            if key in states and Rgb(outline["colour"]) != COLOURS[states[key]]:
                failures.append(f"the outline of {key} is {outline['colour']}, its state {states[key]!r} is "
                                f"{COLOURS[states[key]]}")

        # A heading's link shows the table in another order: by state, the worst first.
        by_state = driver.elements('#by-form th a[href="#by-state"]')[0]
        driver.command("POST", f"/element/{by_state}/click", {})
        if not driver.displayed(driver.elements("#by-state")[0]) or driver.displayed(driver.elements("#by-form")[0]):
            failures.append("the link of the heading State does not show the table by state alone")
        first = [driver.text(cell) for cell in driver.elements("td", driver.elements("#by-state tbody tr")[0])]
        if first[4] != "error":
            failures.append(f"the table by state starts with {first[1]} ({first[4]}), not with the error")
        driver.command("POST", "/url", {"url": "file://" + os.path.abspath(os.path.join(work, "report", "german.html"))})
        screenshot = base64.b64decode(driver.command("GET", "/screenshot"))
        for path in filter(None, [os.path.join(work, "report.png"), options.screenshot]):
            with open(path, "wb") as file:
                file.write(screenshot)
    finally:
        try:
            driver.stop()
        finally:
            driver_process.terminate()
            driver_process.wait(timeout=30)
    for failure in failures:
        print("ReportInBrowser: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
