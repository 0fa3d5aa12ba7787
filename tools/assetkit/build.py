"""Plans the package from the sources, and builds what is out of date in parallel.

Each step turns some sources into some package files. A step is skipped when the hash of its sources, its settings
and the tools themselves matches the hash stored in the package folder from its last run and its outputs are still
there. Files in the package that no step makes any more are removed, so that the package always matches assets/.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from . import audio, characters, courses, fx, pictures
from .errors import BuildError

STATE_FILE = ".build-state.json"
TOOLS = Path(__file__).resolve().parent
FONT_PACKAGE_HINT = "fonts-nanum"


def step(kind, sources, outputs, **params):
    return {"kind": kind, "sources": [str(s) for s in sources], "outputs": list(outputs), "params": params,
            "key": f"{kind}:{outputs[0]}"}


def plan(root, version):
    """Every step of the package, in a fixed order."""
    assets = root / "assets"
    if not assets.is_dir():
        raise BuildError(assets, "no such folder")
    palette = assets / "style" / "palette.json"
    steps = []
    drawings = assets / "drawings"
    for svg in sorted(drawings.rglob("*.svg")):
        steps.append(step("svg", [svg], [svg.relative_to(drawings).with_suffix(".png").as_posix()]))
    for recipe in sorted(drawings.rglob("*.recipe.json")):
        names = sorted(pictures.read_json(recipe).get("pictures", {}))
        if not names:
            raise BuildError(recipe, "a recipe file needs \"pictures\": {package name: recipe}")
        steps.append(step("recipe", [recipe, palette], names))
    for sheet in sorted((assets / "sheets").glob("*/sheet.json")):
        settings = pictures.read_json(sheet)
        for key in ("sheet", "texture"):
            if not isinstance(settings.get(key), str):
                raise BuildError(sheet, f"a sheet needs \"{key}\": its package name")
        folder_files = sorted(p for p in sheet.parent.iterdir() if p.is_file())
        steps.append(step("sheet", folder_files + [palette], [settings["sheet"], settings["texture"]]))
    theme = assets / "theme.json"
    if theme.exists():
        sheet_files = [p for step_ in steps if step_["kind"] == "sheet" for p in step_["sources"][:-1]]
        steps.append(step("theme", [theme] + sheet_files + [palette], ["ui/theme.json"]))
    layouts = assets / "layouts"
    for layout in sorted(layouts.rglob("*.json")):
        steps.append(step("layout", [layout], [layout.relative_to(layouts).with_suffix(".csb").as_posix()]))
    skeletons = assets / "skeletons"
    for path in sorted(p for p in skeletons.rglob("*") if p.is_file()):
        steps.append(step("copy", [path], [path.relative_to(skeletons).as_posix()]))
    for rig in sorted(p for folder in ("effects", "objects") for p in (assets / folder).glob("*.rig.json")):
        recipe = fx.read(rig)
        table = [root / recipe["table"]] if "table" in recipe else []
        steps.append(step("rig", [rig, palette] + table, fx.outputs(rig, root), root=str(root)))
    for tune in sorted((assets / "music").glob("*.abc")):
        steps.append(step("tune", [tune], [f"sound_music/{tune.stem}.mp3"]))
    for effect in sorted((assets / "sounds").glob("*.json")):
        steps.append(step("effect", [effect], [f"sound_effect/{effect.stem}.mp3"]))
    fonts = assets / "fonts.json"
    if fonts.exists():
        for name, candidates in sorted(pictures.read_json(fonts).items()):
            found = next((c for c in candidates if Path(c).is_file()), None)
            if found is None:
                raise BuildError(fonts, f"{name}: none of {', '.join(candidates)} exists "
                                 f"(install {FONT_PACKAGE_HINT})")
            steps.append(step("copy", [found], [name], origin=str(fonts)))
    steps += characters.plan(assets, step)
    if (root / courses.COURSES).is_dir():
        steps.append(step("courses", courses.sources(root), courses.outputs(root), root=str(root)))
    steps.append(step("buildinfo", [], ["BuildInfo.json"], version=version, date=build_date(root)))
    return steps


def build_date(root):
    """The day of the sources, not of the build, so that a rebuild gives the same bytes."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        return time.strftime("%Y-%m-%d", time.gmtime(int(epoch)))
    try:
        done = subprocess.run(["git", "-C", str(root), "log", "-1", "--format=%cs"], capture_output=True, text=True)
        if done.returncode == 0 and done.stdout.strip():
            return done.stdout.strip()
    except FileNotFoundError:
        pass
    return "unknown"


def tools_hash():
    digest = hashlib.sha256()
    for path in sorted(TOOLS.glob("*.py")):
        digest.update(path.name.encode() + path.read_bytes())
    return digest.hexdigest()


def step_hash(entry, tools):
    digest = hashlib.sha256(tools.encode())
    digest.update(json.dumps([entry["kind"], entry["params"], entry["outputs"]], sort_keys=True).encode())
    for source in entry["sources"]:
        digest.update(source.encode() + b"\0" + hashlib.sha256(Path(source).read_bytes()).digest())
    return digest.hexdigest()


def write(out, name, data):
    """Writes a package file whole or not at all."""
    path = out / name
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".part")
    temporary.write_bytes(data)
    temporary.replace(path)


def version_fields(version):
    parts = [int(p) for p in (version.split(".") + ["0", "0"])[:3]]
    return {"VERSION_NAME": version, "VERSION_CODE": str(parts[0] * 10000 + parts[1] * 100 + parts[2]),
            "VERSION_NAME_NUMBER": "".join(str(p) for p in parts)}


def run_step(entry, out):
    """Runs one step; returns its key. Runs in a worker process."""
    out = Path(out)
    kind, sources, outputs, params = entry["kind"], [Path(s) for s in entry["sources"]], entry["outputs"], \
        entry["params"]
    with tempfile.TemporaryDirectory(prefix="package-") as temp:
        temp = Path(temp)
        if kind == "svg":
            text = sources[0].read_text(encoding="utf-8")
            write(out, outputs[0], pictures.render(sources[0], text))
        elif kind == "recipe":
            palette = pictures.load_palette(sources[1])
            for name, recipe in pictures.read_json(sources[0])["pictures"].items():
                drawing = pictures.recipe_drawing(sources[0], name, recipe, palette)
                write(out, name, pictures.render(f"{sources[0]} ({name})", drawing.svg))
        elif kind == "sheet":
            sheet_json, texture = make_sheet(sources)
            write(out, outputs[0], sheet_json)
            write(out, outputs[1], texture)
        elif kind == "theme":
            write(out, outputs[0], make_theme(sources))
        elif kind == "layout":
            pictures.read_json(sources[0])
            write(out, outputs[0], sources[0].read_bytes())
        elif kind == "copy":
            if sources[0].suffix == ".json":
                pictures.read_json(sources[0])
            write(out, outputs[0], sources[0].read_bytes())
        elif kind == "rig":
            files = fx.make(sources[0], Path(params["root"]), pictures.load_palette(sources[1]), pictures.render,
                            pictures.recipe_drawing, pictures.build_sheet)
            for name in outputs:
                write(out, name, files[name])
        elif kind == "tune":
            audio.render_tune(sources[0], temp, temp / "out.mp3")
            write(out, outputs[0], (temp / "out.mp3").read_bytes())
        elif kind == "effect":
            audio.render_effect(sources[0], audio.load_recipe(sources[0]), temp, temp / "out.mp3")
            write(out, outputs[0], (temp / "out.mp3").read_bytes())
        elif kind == characters.KIND:
            characters.run(params, outputs, lambda name, data: write(out, name, data))
        elif kind == "courses":
            for name, course in courses.compose_all(params["root"]).items():
                write(out, name, courses.to_tmx(course))
        elif kind == "buildinfo":
            info = {"BUILD_DATE": params["date"], **version_fields(params["version"])}
            write(out, outputs[0], (json.dumps(info, indent=2, sort_keys=True) + "\n").encode())
        else:
            raise BuildError(entry["key"], f"unknown step kind {kind}")
    return entry["key"]


def sheet_frames(folder_files):
    """The settings of a sheet folder and its frames [(source, frame name, recipe dict or SVG text)]: recipes of
    sheet.json and *.frames.json, and hand-drawn *.svg files."""
    sheet_file = next(s for s in folder_files if s.name == "sheet.json")
    settings = pictures.read_json(sheet_file)
    prefix = settings.get("prefix", "")
    frames = []
    seen = set()
    for source in folder_files:
        if source == sheet_file:
            entries = list(settings.get("frames", {}).items())
        elif source.name.endswith(".frames.json"):
            entries = list(pictures.read_json(source).items())
        elif source.suffix == ".svg":
            entries = [(source.stem, source.read_text(encoding="utf-8"))]
        else:
            continue
        for name, what in entries:
            full = f"{prefix}{name}.png"
            if full in seen:
                raise BuildError(source, f"frame {full} is defined twice")
            seen.add(full)
            frames.append((source, full, what))
    return sheet_file, settings, frames


def frame_slice(source, name, what, palette):
    if isinstance(what, str):
        return pictures.svg_slice(source, pictures.check_svg(source, what))
    return pictures.recipe_drawing(source, name, what, palette).slice


def make_sheet(sources):
    palette = pictures.load_palette(sources[-1])
    sheet_file, settings, frames = sheet_frames(sources[:-1])
    options = {key: settings.get(key, value) for key, value in pictures.SHEET_DEFAULTS.items()}
    rendered = []
    for source, name, what in frames:
        if isinstance(what, str):
            png = pictures.render(source, what)
        else:
            png = pictures.render(f"{source} ({name})", pictures.recipe_drawing(source, name, what, palette).svg)
        rendered.append((name, png, frame_slice(source, name, what, palette)))
    if not rendered:
        raise BuildError(sheet_file, "the sheet has no frames")
    return pictures.build_sheet(sheet_file, settings["texture"], rendered, options)


def make_theme(sources):
    """The theme with each style's cap insets taken from its frame, unless the style gives its own."""
    theme_file, palette_file = sources[0], sources[-1]
    palette = pictures.load_palette(palette_file)
    theme = pictures.read_json(theme_file)
    folders = {}
    for source in sources[1:-1]:
        folders.setdefault(source.parent, []).append(source)
    slices = {}
    by_sheet = {}
    for files in folders.values():
        _, settings, frames = sheet_frames(files)
        by_sheet[settings["sheet"]] = {name: (source, what) for source, name, what in frames}
    styles = theme.get("styles")
    if not isinstance(styles, dict):
        raise BuildError(theme_file, "a theme needs \"styles\"")
    for sheet in theme.get("sheets", []):
        if sheet not in by_sheet:
            raise BuildError(theme_file, f"no sheet named {sheet}")
        for name, (source, what) in by_sheet[sheet].items():
            slices[name] = (source, name, what)
    for style_name, style in styles.items():
        if "base" in style and style["base"] not in styles:
            raise BuildError(theme_file, f"style {style_name}: no base style {style['base']}")
        named = ([style["frame"]] if "frame" in style else []) + list(style.get("frames", {}).values())
        for frame in named:
            if frame not in slices:
                raise BuildError(theme_file, f"style {style_name}: no frame {frame} in the theme's sheets")
        if named and "insets" not in style:
            insets = frame_slice(*slices[named[0]], palette)
            if insets:
                style["insets"] = list(insets)
    head = {key: value for key, value in theme.items() if key != "styles"}
    lines = [f" {json.dumps(name)}: {json.dumps(style)}" for name, style in styles.items()]
    return (json.dumps(head)[:-1] + ',\n"styles": {\n' + ",\n".join(lines) + "\n}}\n").encode()


def build(root, out, version, workers=4, log=print):
    root, out = Path(root).resolve(), Path(out).resolve()
    started = time.monotonic()
    out.mkdir(parents=True, exist_ok=True)
    state_path = out / STATE_FILE
    try:
        state = json.loads(state_path.read_text())
    except (OSError, ValueError):
        state = {}
    steps = plan(root, version)
    seen = {}
    for entry in steps:
        for name in entry["outputs"]:
            if name in seen:
                raise BuildError(entry["sources"][0] if entry["sources"] else name,
                                 f"{name} is also made from {seen[name]}")
            seen[name] = entry["sources"][0] if entry["sources"] else entry["key"]
    tools = tools_hash()
    hashes = {entry["key"]: step_hash(entry, tools) for entry in steps}
    todo = [entry for entry in steps if state.get(entry["key"]) != hashes[entry["key"]]
            or not all((out / name).exists() for name in entry["outputs"])]
    # Slow kinds first, so that they do not finish last on their own.
    weight = {"tune": 0, "rig": 1, "sheet": 1, characters.KIND: 1, "effect": 2, "recipe": 3}
    todo.sort(key=lambda entry: (weight.get(entry["kind"], 9), entry["key"]))
    new_state = {key: value for key, value in state.items() if key in hashes}
    failures = []
    if todo:
        with concurrent.futures.ProcessPoolExecutor(max_workers=min(workers, len(todo))) as pool:
            futures = {pool.submit(run_step, entry, str(out)): entry for entry in todo}
            for future in concurrent.futures.as_completed(futures):
                entry = futures[future]
                try:
                    future.result()
                    new_state[entry["key"]] = hashes[entry["key"]]
                except BuildError as error:
                    failures.append(error)
                    new_state.pop(entry["key"], None)
                    for name in entry["outputs"]:
                        (out / name).unlink(missing_ok=True)
    state_path.write_text(json.dumps(new_state, indent=1, sort_keys=True) + "\n")
    removed = remove_strays(out, set(seen) | {STATE_FILE})
    if failures:
        raise failures[0] if len(failures) == 1 else BuildError(
            failures[0].source, failures[0].reason + "".join(f"\n{f}" for f in failures[1:]))
    log(f"package: {len(todo)} of {len(steps)} steps built, {removed} stale files removed, "
        f"{time.monotonic() - started:.1f} s")
    return todo


def remove_strays(out, keep):
    removed = 0
    for path in sorted(out.rglob("*"), reverse=True):
        name = path.relative_to(out).as_posix()
        if path.is_file() and name not in keep:
            path.unlink()
            removed += 1
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    return removed


def clean(out):
    shutil.rmtree(out, ignore_errors=True)
