"""Tunes written in ABC and effect recipes for sox, rendered to evenly loud MP3 files."""
import json
import re
import subprocess
from pathlib import Path

from . import gapless, midi
from .errors import BuildError

RATE = 44100
PEAK_CEILING_DB = -1.0  # headroom that keeps the encoded file from clipping
MUSIC_LOUDNESS_DB = -18.0  # RMS level of a tune
EFFECT_LOUDNESS_DB = -15.0  # RMS level of an effect; short sounds read quieter, so a little louder
SOUNDFONTS = ["/usr/share/sounds/sf2/TimGM6mb.sf2"]


def run(source, command, what, timeout=120):
    try:
        done = subprocess.run(command, capture_output=True, timeout=timeout)
    except FileNotFoundError:
        raise BuildError(source, f"{command[0]} is missing (install {what})") from None
    if done.returncode != 0:
        text = (done.stderr or done.stdout).decode(errors="replace").strip()
        raise BuildError(source, f"{command[0]} failed: {text[-600:]}")
    return done


def soundfont(source):
    for path in SOUNDFONTS:
        if Path(path).exists():
            return path
    try:
        listed = subprocess.run(["dpkg", "-L", "timgm6mb-soundfont"], capture_output=True, text=True).stdout
    except FileNotFoundError:
        listed = ""
    for line in listed.splitlines():
        if line.endswith(".sf2") and Path(line).is_file():
            return line
    raise BuildError(source, "no General MIDI soundfont (install timgm6mb-soundfont)")


def levels(source, wav):
    """(peak dB, RMS dB) of a sound file, from sox's statistics."""
    text = run(source, ["sox", str(wav), "-n", "stats"], "sox").stderr.decode()
    found = {}
    for key in ("Pk lev dB", "RMS lev dB"):
        match = re.search(rf"^{key}\s+(-?[\d.]+|-inf)", text, re.M)
        if not match or match.group(1) == "-inf":
            raise BuildError(source, "the sound is silent")
        found[key] = float(match.group(1))
    return found["Pk lev dB"], found["RMS lev dB"]


def finish(source, wav, target_db, out_path, channels):
    """Brings the sound to the target loudness without going over the ceiling, and encodes it."""
    peak, rms = levels(source, wav)
    gain = min(target_db - rms, PEAK_CEILING_DB - peak)
    out_path.parent.mkdir(parents=True, exist_ok=True)
    run(source, ["sox", "-R", "-V1", str(wav), "--comment", "", "-C", "160" if channels == 2 else "96",
                 "-c", str(channels), "-r", str(RATE), str(out_path), "gain", f"{gain:.2f}"], "sox")
    samples = int(run(source, ["soxi", "-s", str(wav)], "sox").stdout.decode().strip())
    out_path.write_bytes(gapless.mark(out_path.read_bytes(), samples))


def render_tune(source, temp, out_path):
    """ABC to MIDI to a seamless loop: the reverb tail past the tune's end is folded back onto its start."""
    mid = temp / "tune.mid"
    done = run(source, ["abc2midi", str(source), "-o", str(mid)], "abcmidi")
    problems = [line for line in done.stdout.decode(errors="replace").splitlines() if line.startswith("Error")]
    if problems or not mid.exists():
        raise BuildError(source, "; ".join(problems) or "abc2midi wrote no MIDI file")
    length = midi.duration(mid.read_bytes())
    if length < 1:
        raise BuildError(source, "the tune is shorter than a second")
    raw = temp / "raw.wav"
    run(source, ["fluidsynth", "-n", "-i", "-q", "-r", str(RATE), "-g", "0.5", "-F", str(raw), "-T", "wav",
                 soundfont(source), str(mid)], "fluidsynth", timeout=300)
    head, tail, loop = temp / "head.wav", temp / "tail.wav", temp / "loop.wav"
    run(source, ["sox", "-R", str(raw), str(head), "trim", "0", f"{length:.6f}"], "sox")
    run(source, ["sox", "-R", str(raw), str(tail), "trim", f"{length:.6f}"], "sox")
    if tail.stat().st_size > 1000:
        run(source, ["sox", "-R", "-m", "-v", "1", str(head), "-v", "1", str(tail), str(loop)], "sox")
    else:
        loop = head
    finish(source, loop, MUSIC_LOUDNESS_DB, out_path, 2)


def check_recipe(source, recipe):
    if not isinstance(recipe, dict) or not isinstance(recipe.get("voices"), list) or not recipe["voices"]:
        raise BuildError(source, "an effect recipe needs a list of \"voices\"")
    for i, voice in enumerate(recipe["voices"]):
        if not isinstance(voice, dict) or not isinstance(voice.get("sox"), list) or not voice["sox"]:
            raise BuildError(source, f"voice {i + 1} needs \"sox\": the arguments after \"sox -n out.wav\"")
        if not all(isinstance(arg, (str, int, float)) for arg in voice["sox"]):
            raise BuildError(source, f"voice {i + 1}: \"sox\" holds only strings and numbers")
    if not all(isinstance(arg, (str, int, float)) for arg in recipe.get("effects", [])):
        raise BuildError(source, "\"effects\" holds only strings and numbers")


def render_effect(source, recipe, temp, out_path):
    """Each voice is a sox synthesis, started `at` seconds in; the mix then runs through `effects`."""
    check_recipe(source, recipe)
    voices = []
    for i, voice in enumerate(recipe["voices"]):
        path = temp / f"voice{i}.wav"
        args = [str(a) for a in voice["sox"]]
        if voice.get("gain"):
            args += ["gain", str(voice["gain"])]
        if voice.get("at"):
            args += ["pad", str(voice["at"])]
        run(source, ["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(path)] + args, "sox")
        voices.append(path)
    mixed = temp / "mix.wav"
    inputs = []
    if len(voices) > 1:
        inputs.append("-m")
        for path in voices:
            inputs += ["-v", "1", str(path)]
    else:
        inputs.append(str(voices[0]))
    effects = [str(a) for a in recipe.get("effects", [])]
    # 32-bit float keeps a loud mix from clipping before it is brought down to its level.
    run(source, ["sox", "-R"] + inputs + ["-e", "floating-point", "-b", "32", str(mixed)] + effects, "sox")
    finish(source, mixed, float(recipe.get("loudness", EFFECT_LOUDNESS_DB)), out_path, 1)


def load_recipe(source):
    try:
        return json.loads(source.read_text(encoding="utf-8"))
    except json.JSONDecodeError as error:
        raise BuildError(source, f"bad JSON at line {error.lineno} column {error.colno}: {error.msg}") from None
