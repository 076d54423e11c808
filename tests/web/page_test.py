"""The page in a real browser: headless Chromium driven by Selenium opens the
built page from disk (file://) and uses it as an engineer would, its results
checked against the native engine (the Python package and the zirpo command).

    page_test.py PAGE_DIR EXAMPLES_DIR ZIRPO WORK

PAGE_DIR holds the built page (index.html), ZIRPO is the zirpo command, WORK
an empty folder (downloads, files to open). The Python package must be
importable (PYTHONPATH). Prints one line per check; exits 1 when any failed.
"""

import json
import os
import pathlib
import subprocess
import sys
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import zirpo

PAGE, EXAMPLES, ZIRPO, WORK = (pathlib.Path(p).resolve() for p in sys.argv[1:5])
DOWNLOADS = WORK / "downloads"
WAIT = 60  # seconds, for any one thing the page does
STARTED = time.monotonic()
failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok else f" ({detail})"))
    if not ok:
        failures.append(what)


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("CHROMIUM", "/usr/bin/chromium")
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1400,1000",
                     "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--host-resolver-rules=MAP * ~NOTFOUND"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": str(DOWNLOADS),
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    service = Service(os.environ.get("CHROMEDRIVER", "/usr/bin/chromedriver"))
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_page_load_timeout(WAIT)
    driver.set_script_timeout(WAIT)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(DOWNLOADS)})
    return driver


def body(driver, name):
    return driver.find_element(By.TAG_NAME, "body").get_attribute(f"data-{name}")


def wait_for(driver, condition, what):
    try:
        return WebDriverWait(driver, WAIT, poll_frequency=0.05).until(lambda d: condition(d))
    except TimeoutException:
        raise AssertionError(f"timed out after {WAIT} s waiting for {what}; status: "
                             f"{driver.find_element(By.ID, 'status').text!r}") from None


def settled(driver, what):
    """Waits until the page has run (or refused) its latest input."""
    wait_for(driver, lambda d: body(d, "state") == "idle" and body(d, "generation") == body(d, "result-generation"),
             f"the run after {what}")


def field(driver, name, group=None):
    scope = driver.find_element(By.CSS_SELECTOR, f'fieldset[data-group="{group}"]') if group else driver
    return scope.find_element(By.CSS_SELECTOR, f'[data-field="{name}"]')


def retype(element, text):
    element.send_keys(Keys.CONTROL, "a")
    element.send_keys(text)


def tip_capacities(driver):
    """{method: (side, end, capacity)} of the page's tip table, as its exact values."""
    rows = driver.find_elements(By.CSS_SELECTOR, "#tip-table tbody tr")
    table = {}
    for row in rows:
        cells = [float(c.get_attribute("data-value")) for c in row.find_elements(By.CSS_SELECTOR, "td")]
        table[row.get_attribute("data-method")] = tuple(cells[1:])
    return table


def downloaded(name, before=None):
    """The bytes of a downloaded file once the browser has written it whole."""
    path = DOWNLOADS / name
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        partial = list(DOWNLOADS.glob("*.crdownload"))
        if path.exists() and not partial and (before is None or path.stat().st_mtime_ns != before):
            return path.read_bytes()
        time.sleep(0.05)
    raise AssertionError(f"{name} was not downloaded within {WAIT} s")


def save(driver, button, name):
    path = DOWNLOADS / name
    if path.exists():
        path.unlink()
    driver.find_element(By.ID, button).click()
    return downloaded(name)


def open_file(driver, input_id, path):
    driver.find_element(By.ID, input_id).send_keys(str(path))


def main():
    DOWNLOADS.mkdir(parents=True, exist_ok=True)
    example = EXAMPLES / "pipe24-sand-clay"
    driver = browser()
    try:
        driver.get((PAGE / "index.html").as_uri())
        wait_for(driver, lambda d: body(d, "ready") == "true", "the engine to load")
        settled(driver, "the first template")

        # 1. The example's input and sounding through the page's file inputs
        # (after the SI template, so that the English file visibly arrives),
        # four methods on and the outside diameter changed, then run.
        driver.find_element(By.ID, "new-si").click()
        wait_for(driver, lambda d: field(d, "unitSystem").get_attribute("value") == "2", "the SI example")
        open_file(driver, "open-input", example / "pipe24.inp")
        wait_for(driver, lambda d: d.find_element(By.ID, "input-file-name").text == "pipe24.inp", "pipe24.inp to open")
        open_file(driver, "open-cpt", example / "pipe24.cpt")
        wait_for(driver, lambda d: d.find_element(By.ID, "cpt-file-name").text == "pipe24.cpt", "pipe24.cpt to open")
        for switch in (1, 2, 3):
            field(driver, f"methodSwitch{switch}").click()
        diameter = field(driver, "outsideDiameter")
        retype(diameter, "30")
        settled(driver, "the new outside diameter")
        page_tips = tip_capacities(driver)
        check("the page shows the capacity at the tip of four methods", sorted(page_tips) == sorted(["FHWA", "USACE", "Lambda", "API"]),
              sorted(page_tips))

        saved = save(driver, "save-input", "pipe24.inp")
        edited = zirpo.read_input(str(example / "pipe24.inp"))
        edited.pile.outside_diameter = 30.0
        edited.options.method_switches[:3] = [1, 1, 1]
        check("the saved input is the engine writer's text of the edited input (Python's writer)",
              saved == edited.to_text().encode("latin-1"), saved[:200])
        native = zirpo.analyse(saved.decode("latin-1"), cpt=str(example / "pipe24.cpt"))
        native_tips = {}
        for name, frame in native.tables.items():
            tip = frame.iloc[-1]
            native_tips[name] = (float(tip["side_resistance"]), float(tip["end_bearing"]), float(tip["capacity"]))
        check("the side friction, end bearing and capacity at the tip of every method equal the native "
              "engine's, to the last bit", page_tips == native_tips, f"page {page_tips}, native {native_tips}")

        plot = save(driver, "download-plot", "pipe24.plt")
        picture = save(driver, "download-svg", "pipe24.svg")
        native_dir = WORK / "native"
        native_dir.mkdir(exist_ok=True)
        command = subprocess.run([str(ZIRPO), "run", "--plots", "--penetration", "--input", str(DOWNLOADS / "pipe24.inp"),
                                  "--cpt", str(example / "pipe24.cpt"), "--output", str(native_dir / "pipe24.out"),
                                  "--plot", str(native_dir / "pipe24.plt")], capture_output=True, timeout=WAIT)
        check("the zirpo command runs the saved input", command.returncode == 0, command.stderr.decode("latin-1"))
        check("the page's plot data file equals the command's byte for byte",
              plot == (native_dir / "pipe24.plt").read_bytes())
        check("the page's picture page equals the command's (zirpo run --plots --penetration) byte for byte",
              picture == (native_dir / "pipe24.svg").read_bytes())
        check("the page shows the picture page's charts",
              len(driver.find_elements(By.CSS_SELECTOR, "#pictures svg g.chart")) >= 6)

        # 2. A letter in a number field: marked with the reason, nothing runs.
        runs = body(driver, "runs")
        modulus = field(driver, "modulus")
        modulus.send_keys("x")
        wait_for(driver, lambda d: modulus.get_attribute("aria-invalid") == "true", "the field to be marked")
        reason = driver.find_element(By.ID, modulus.get_attribute("data-message")).text
        check("a letter in a real field is marked with the reason", "not a real number" in reason, reason)
        check("the results of the earlier input are gone", not driver.find_elements(By.ID, "tip-table"))
        driver.find_element(By.ID, "run").click()
        check("the Run button does not run while a field is marked",
              driver.find_element(By.ID, "status").text.startswith("Not run") and body(driver, "runs") == runs,
              driver.find_element(By.ID, "status").text)
        interval = field(driver, "printInterval")
        retype(interval, "2.5")
        wait_for(driver, lambda d: interval.get_attribute("aria-invalid") == "true", "the integer field to be marked")
        reason = driver.find_element(By.ID, interval.get_attribute("data-message")).text
        check("a decimal point in an integer field is marked with the reason", "not an integer" in reason, reason)
        retype(interval, "5")
        retype(modulus, "29000000")
        settled(driver, "the mended fields")
        check("nothing ran while a field was marked, and the mended input runs once more",
              int(body(driver, "runs")) == int(runs) + 1, f"runs {runs} then {body(driver, 'runs')}")

        # 3. An input the engine refuses: its message, beside the record it
        # names, and no results.
        refused = example.joinpath("pipe24.inp").read_bytes().replace(b"\n100 0 ", b"\n83 0  ", 1)
        (WORK / "refused.inp").write_bytes(refused)
        open_file(driver, "open-input", WORK / "refused.inp")
        wait_for(driver, lambda d: d.find_elements(By.ID, "refusal-message"), "the refusal")
        settled(driver, "the refused input")
        shown = driver.find_element(By.ID, "refusal-message").text
        try:
            zirpo.analyse(refused.decode("latin-1"))
            native_message = None
        except zirpo.InputCheckError as error:
            native_message = str(error)
        check("a refused input shows the engine's message", native_message is not None and
              shown.split("\n")[:2] == native_message.split("\n")[:2], f"page {shown!r}, native {native_message!r}")
        beside = driver.find_element(By.CSS_SELECTOR, '[data-messages="soil"]').text
        check("the refusal is shown beside the record it names (record 9, the soil profile)",
              "DEEPEST SOIL PROFILE" in beside, beside)
        check("a refused input shows no results", not driver.find_elements(By.ID, "tip-table")
              and not driver.find_elements(By.ID, "download-report"))

        unreadable = example.joinpath("pipe24.inp").read_bytes().replace(b"\n1 5 4 0 ", b"\n1 5.0 4 0", 1)
        (WORK / "unreadable.inp").write_bytes(unreadable)
        open_file(driver, "open-input", WORK / "unreadable.inp")
        message = wait_for(driver, lambda d: d.find_element(By.ID, "text-view-message").text, "the reader's message")
        check("an unreadable input shows the reader's message under its text", "is not an integer" in message, message)

        # Bytes: a Latin-1 title comes back byte for byte in the saved file
        # and in the report.
        latin = example.joinpath("pipe24.inp").read_bytes().replace(b"24 IN OPEN-ENDED STEEL PIPE PILE", b"24 IN PFAHL GR\xd6SSE \xe9T\xc9 PILE", 1)
        (WORK / "latin.inp").write_bytes(latin)
        open_file(driver, "open-input", WORK / "latin.inp")
        settled(driver, "the Latin-1 input")
        title = field(driver, "title").get_attribute("value")
        check("a Latin-1 title reads as its characters", title.startswith("24 IN PFAHL GR\u00d6SSE \u00e9T\u00c9 PILE"), title)
        saved = save(driver, "save-input", "latin.inp")
        written = zirpo.read_input(str(example / "pipe24.inp")).to_text().encode("latin-1")
        check("the saved Latin-1 input keeps the title's bytes, the rest as the engine writes it",
              saved.split(b"\n")[0] == latin.split(b"\n")[0][:72].rstrip(b" ") and saved.split(b"\n")[1:] == written.split(b"\n")[1:],
              saved[:120])
        report = save(driver, "download-report", "latin.out")
        check("the report echoes the Latin-1 title byte for byte", b"PFAHL GR\xd6SSE \xe9T\xc9 PILE" in report)

        # Soil records added, moved and removed with the keyboard alone: a
        # copy of the first below it, moved down twice (the focus stays on the
        # moved row's button), then removed.
        def soil_button(row, label):
            return driver.find_element(By.CSS_SELECTOR, f'[data-table="soil"] tr[data-row="{row}"] button[aria-label="{label}"]')

        def soil_depths(text):
            rest = text.split(b"\n", 1)[1].decode("ascii")  # without the Latin-1 title
            return [record.depth for record in zirpo.read_input("TITLE\n" + rest).soil]

        soil_button(1, "Insert a copy of soil record 1 below it").send_keys(Keys.ENTER)
        wait_for(driver, lambda d: len(d.find_elements(By.CSS_SELECTOR, '[data-table="soil"] tbody tr')) == 5, "the copied soil record")
        soil_button(2, "Move soil record 2 down").send_keys(Keys.ENTER)
        wait_for(driver, lambda d: d.switch_to.active_element.get_attribute("aria-label") == "Move soil record 3 down",
                 "the focus on the moved record's button")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_for(driver, lambda d: d.switch_to.active_element.get_attribute("aria-label") == "Move soil record 4 down",
                 "the focus on the moved record's button")
        settled(driver, "the soil records reordered")
        depths = soil_depths(save(driver, "save-input", "latin.inp"))
        check("a soil record copied and moved down twice with the keyboard is saved where it was moved",
              depths == [0.0, 40.0, 40.0, 0.0, 100.0], depths)
        soil_button(4, "Remove soil record 4").send_keys(Keys.ENTER)
        wait_for(driver, lambda d: len(d.find_elements(By.CSS_SELECTOR, '[data-table="soil"] tbody tr')) == 4, "the removed soil record")
        settled(driver, "the soil record removed")
        saved = save(driver, "save-input", "latin.inp")
        check("the copy removed, the saved input is as it was", saved.split(b"\n")[1:] == written.split(b"\n")[1:], saved[:200])

        # A warning of the engine beside the soil record it names.
        factor = driver.find_element(By.CSS_SELECTOR, '[data-table="soil"] tr[data-row="2"] [data-column="lrfdFactorFriction"]')
        retype(factor, "0")
        settled(driver, "an LRFD factor of 0")
        beside = driver.find_element(By.CSS_SELECTOR, '[data-messages="soil"]').text
        check("an LRFD factor of 0 is warned of beside the soil records, its cell flagged",
              "SOIL RECORD 2" in beside and "LRFD FACTOR ON UNIT FRICTION" in beside
              and "engine-flag" in factor.get_attribute("class"), beside)
        retype(factor, "1")
        settled(driver, "the LRFD factor mended")

        # The sounding: columns pasted from a spreadsheet (tab separated; set
        # as a paste sets it: typed, a tab would move the focus), then a CSV
        # file with a heading line.
        paste = driver.find_element(By.ID, "cpt-paste")
        driver.execute_script("arguments[0].value = arguments[1]", paste, "depth\tqc\n0\t20000\n10\t60000\n50\t150000\n")
        driver.find_element(By.ID, "cpt-paste-apply").click()
        wait_for(driver, lambda d: len(d.find_elements(By.CSS_SELECTOR, '[data-table="cpt"] tbody tr')) == 3, "the pasted points")
        settled(driver, "the pasted sounding")
        cpt = save(driver, "save-cpt", "pipe24.cpt")
        expected = zirpo.Cpt(0, [zirpo.CptPoint(0, 20000), zirpo.CptPoint(10, 60000), zirpo.CptPoint(50, 150000)]).to_text()
        check("pasted spreadsheet columns save as the engine writer's CPT file", cpt == expected.encode("latin-1"), cpt)
        (WORK / "sounding.csv").write_text("Depth (ft),qc (psf),fs (psf)\n0,25000,100\n20,80000,300\n", encoding="ascii")
        open_file(driver, "cpt-csv", WORK / "sounding.csv")
        wait_for(driver, lambda d: len(d.find_elements(By.CSS_SELECTOR, '[data-table="cpt"] tbody tr')) == 2, "the CSV file's points")
        settled(driver, "the CSV sounding")
        cpt = save(driver, "save-cpt", "sounding.cpt")
        expected = zirpo.Cpt(0, [zirpo.CptPoint(0, 25000), zirpo.CptPoint(20, 80000)]).to_text()
        check("a CSV file's first two columns save as the engine writer's CPT file", cpt == expected.encode("latin-1"), cpt)

        # Without running on every change: the results say they are of an
        # earlier input until Run analysis runs the new one.
        driver.find_element(By.ID, "auto-run").click()
        runs = body(driver, "runs")
        retype(field(driver, "outsideDiameter"), "36")
        wait_for(driver, lambda d: d.find_elements(By.CSS_SELECTOR, ".stale-note"), "the results marked as of an earlier input")
        check("with Run on every change off, an edit does not run", body(driver, "runs") == runs)
        driver.find_element(By.ID, "run").click()
        settled(driver, "Run analysis")
        check("Run analysis runs the edited input and the results are current",
              int(body(driver, "runs")) == int(runs) + 1 and not driver.find_elements(By.CSS_SELECTOR, ".stale-note"))

        # 5. Nothing leaves the page.
        urls = set()
        for entry in driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.add(message["params"]["request"]["url"].split(",")[0][:80])
        foreign = sorted(u for u in urls if not u.startswith(("file:", "blob:", "data:")))
        check("no request leaves the page (only file:, blob: and data: URLs)", not foreign and urls, foreign or urls)
        policy = driver.find_element(By.CSS_SELECTOR, 'meta[http-equiv="Content-Security-Policy"]').get_attribute("content")
        check("a content security policy allows no connection but to data: URLs",
              "connect-src data:;" in policy and "default-src 'none'" in policy, policy)
        errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        check("the browser logged no error", not errors, errors)
    finally:
        driver.quit()

    print(f"{len(failures)} failed ({time.monotonic() - STARTED:.1f} s in the browser)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
