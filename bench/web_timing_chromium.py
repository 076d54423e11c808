#!/usr/bin/python3
"""Median time of one analysis of an input and sounding through the
WebAssembly module in headless Chromium: called on the page, and in a Web
Worker from posting the texts to holding the outcome's objects on the page
(web_timing.html). The browser counterpart of web_timing.js, for
bench/web_vs_native.sh.

    web_timing_chromium.py MODULE ENGINE INPUT CPT RUNS

prints "PAGE_MS WORKER_MS PAGE_WORKER_MS": analyse() called on the page; in
a worker that posts analyse()'s objects; and in the page's own engine worker
(ENGINE, the page's engine.js), which posts analysePacked()'s answer with
its buffers moved for the page to unpack. Needs Debian's chromium,
chromium-driver and python3-selenium (apt-get install chromium
chromium-driver python3-selenium), and runs with Debian's Python, which has
the Selenium package. No network.
"""
import pathlib
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


def median_ms(times):
    """The middle time, as web_timing.js and native_timing.cpp take it."""
    return sorted(times)[len(times) // 2]


def main():
    module, engine, input_path, cpt_path, runs = sys.argv[1:6]
    runs = int(runs)
    # Texts as the page's file reader gives them for these ASCII files.
    input_text = pathlib.Path(input_path).read_text(encoding="latin-1")
    cpt_text = pathlib.Path(cpt_path).read_text(encoding="latin-1")
    module_path = pathlib.Path(module).resolve()
    engine_path = pathlib.Path(engine).resolve()
    page = pathlib.Path(__file__).resolve().with_name("web_timing.html")

    with tempfile.TemporaryDirectory() as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", f"--user-data-dir={profile}"):
            options.add_argument(flag)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.set_script_timeout(600)
            driver.get(f"{page.as_uri()}?module={module_path.as_uri()}&engine={engine_path.as_uri()}")
            WebDriverWait(driver, 120).until(
                lambda d: d.find_element("id", "state").text != "loading")
            state = driver.find_element("id", "state").text
            if state != "ready":
                sys.exit(f"web_timing_chromium: {state}")
            on_page = driver.execute_script(
                "return timeAnalyses(window.zirpo, arguments[0], arguments[1], arguments[2]);",
                input_text, cpt_text, runs)
            module_text = module_path.read_text(encoding="utf-8")
            in_worker = [driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "timeAnalysesInWorker(arguments[0], arguments[1], arguments[2], arguments[3])"
                ".then(done, (error) => done('failed: ' + error.message));",
                module_text, input_text, cpt_text, runs)]
            in_worker.append(driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "timeAnalysesInPageWorker(arguments[0], arguments[1], arguments[2])"
                ".then(done, (error) => done('failed: ' + error.message));",
                input_text, cpt_text, runs))
            for times in in_worker:
                if isinstance(times, str):
                    sys.exit(f"web_timing_chromium: the worker {times}")
        finally:
            driver.quit()
    print(" ".join(f"{median_ms(times):.2f}" for times in [on_page, *in_worker]))


if __name__ == "__main__":
    main()
