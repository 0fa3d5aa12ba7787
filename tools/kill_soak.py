#!/usr/bin/env python3
"""Kills the game outright at random moments while it buys and clears stages, and checks that nothing is lost.

    tools/kill_soak.py [--driver build-dev/torvikan-drive] [--kills N] [--seed S] [--keep DIR]

The driver plays the game with its built-in server on one data folder: a veteran buys coin packs in the play shop
with diamonds and clears stage 1-1, over and over, and prints every request and answer as it happens (`journal`).
The game is killed with SIGKILL at a random moment, half the time just after a request leaves, and started again
on the same folder, --kills times. After each kill the login shows what the store kept, and:

- every change that an answer showed is still there: coins and diamonds are those of the last answer, or of the
  last answer and the request in flight at the kill (applied whole or not at all), and every stage that an answer
  showed cleared is still cleared, with no fewer missions and no lower best score;
- every answered purchase took the shop table's price and gave its goods, no more and nothing else;
- the store's own count of diamonds spent rose by exactly the price of the purchases that it kept.

At the end the game is closed normally, and the store must pass SQLite's integrity check and hold the balances
that the last login showed. Exit status 1 on the first fault, with the kill, the seed and what differs.
"""
import argparse
import csv
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

DIAMOND, COIN = 1, 2
SPENT_DIAMONDS = 18  # the achievement type that counts the diamonds spent
STAGE_CLEARED = 2
COMPARED = (DIAMOND, COIN)
WATCHED_SENDS = ("buy", "stage-end", "stage-start", "login")  # a kill right after one of these leaves

# The play shop's first two coin packs (2,000 coins for 10 diamonds, 6,600 for 30) by their buy buttons.
PACK_BUTTONS = ((331, 110), (595, 110))
SHOP_BUTTON, COIN_TAB, CONFIRM, CLOSE = (300, 384), (510, 548), (760, 174), (640, 165)


class Fault(Exception):
    pass


def table(name):
    """The rows of a table of data/, as dicts by column name (the type after ":" left out)."""
    with (ROOT / "data" / name).open(encoding="utf-8", newline="") as handle:
        rows = list(csv.reader(line for line in handle if not line.startswith("#")))
    names = [cell.split(":")[0] for cell in rows[0]]
    return [dict(zip(names, row)) for row in rows[1:]]


def shop_table():
    """shop id -> (price goods type, price, reward goods type, amount received)."""
    found = {}
    for row in table("shop.csv"):
        count, bonus = int(row["count"]), int(row["count_with_bonus"])
        found[int(row["id"])] = (int(row["price_type"]), int(row["price"]), int(row["reward_type"]),
                                 bonus if bonus > 0 else count)
    return found


def largest_box_coins():
    """The most coins that the box of a cleared run can hold."""
    return max(int(row["amount"]) for row in table("server/stage_drops.csv") if int(row["goods_type"]) == COIN)


def level_rewards():
    """level -> (diamonds, coins) that reaching it pays."""
    rewards = {}
    for row in table("level_rewards.csv"):
        level, kind, amount = int(row["level"]), int(row["goods_type"]), int(row["amount"])
        diamonds, coins = rewards.get(level, (0, 0))
        rewards[level] = (diamonds + amount * (kind == DIAMOND), coins + amount * (kind == COIN))
    return rewards


def life_script(first, last, rng):
    """The script of one life: the veteran's preparation first, then purchases and a clear, and at last only the
    lobby again."""
    if first:
        return ["account veteran", "journal", "lobby"]
    lines = ["journal", "lobby"]
    if last:
        return lines + ["wait 1"]
    lines += [f"tap {SHOP_BUTTON[0]} {SHOP_BUTTON[1]}", "wait 1.5", f"tap {COIN_TAB[0]} {COIN_TAB[1]}", "wait 0.5"]
    for _ in range(3):
        x, y = rng.choice(PACK_BUTTONS)
        # The result's Ok, twice: the first purchase of a kind also brings an achievement notice over the result.
        lines += [f"tap {x} {y}", "wait 1", f"tap {CONFIRM[0]} {CONFIRM[1]}", "wait 1.5",
                  f"tap {CLOSE[0]} {CLOSE[1]}", "wait 0.5", f"tap {CLOSE[0]} {CLOSE[1]}", "wait 0.5"]
    return lines + ["tap bt_back", "wait 1", "run 1-1", "until hero 30", "autoplay 150 tally", "wait 2"]


def goods_of(answer):
    return {row[0]: row[1] for row in answer.get("goods", []) if isinstance(row, list) and len(row) >= 2}


def stages_of(answer):
    """(stage, mode) -> (state, missions, best score) of the stage rows of an answer."""
    return {(row[0], row[5]): (row[1], row[2], row[3]) for row in answer.get("stages", [])}


def spent_count(login):
    """The store's count of the diamonds that the player has spent, from a login."""
    return dict((row[0], row[1]) for row in login.get("achievements", [])).get(SPENT_DIAMONDS, 0)


def missions_kept(before, after):
    """Whether mission code `after` (1abc) has every mission that `before` has."""
    return all(b <= a for b, a in zip(str(before)[1:], str(after)[1:]))


class Ledger:
    """What the answers have shown: balances, stage progress, and the purchases that the store has kept."""

    def __init__(self, shop, box_coins, level_pays):
        self.shop = shop
        self.box_coins = box_coins
        self.level_pays = level_pays
        self.goods = None  # unknown before the first login
        self.level = 0
        self.stages = {}
        self.pending = {}  # seq -> body of the requests of this life that have no answer yet
        self.in_flight = []  # the bodies that had no answer when an earlier life ended, in the order sent
        self.spent_counted = 0  # the store's count of diamonds spent, at the last login
        self.spent_expected = 0  # diamonds that the kept purchases cost since then
        self.figures = {"kills with a request in flight": 0, "purchases and clears in flight, kept whole": 0,
                        "purchases and clears in flight, not kept": 0, "answered purchases": 0, "answered clears": 0,
                        "diamonds spent": 0, "coins from packs": 0, "coins from clears": 0, "diamonds from clears": 0}
        self.first = None  # coins and diamonds at the first login

    def sent(self, body):
        self.pending[body["seq"]] = body

    def answered(self, seq, answer, kill):
        body = self.pending.pop(seq, None)
        if body is None or answer is None:
            raise Fault(f"an answer to no request, or no answer at all: seq {seq}, {answer}")
        if body["cmd"] == "login":
            if answer.get("errcode", 0) != 0:
                raise Fault(f"the login failed (after kill {kill}): {answer}")
            return self.after_restart(answer, kill)
        if answer.get("errcode", 0) != 0:
            if "goods" in answer:
                raise Fault(f"a refusal that changed goods: {answer}")
            return
        new = goods_of(answer)
        if body["cmd"] == "buy":
            self.check_buy(body, new)
        else:
            changes = {kind: new[kind] - self.goods.get(kind, 0) for kind in COMPARED if kind in new}
            if body["cmd"] == "stage-end":
                self.figures["answered clears"] += 1
                self.figures["coins from clears"] += changes.get(COIN, 0)
                self.figures["diamonds from clears"] += changes.get(DIAMOND, 0)
            elif any(changes.values()):
                raise Fault(f"{body['cmd']} changed coins or diamonds: {changes}")
        self.goods.update(new)
        self.stages.update(stages_of(answer))
        self.level = answer.get("level", self.level)

    def end_of_life(self):
        self.in_flight += [self.pending[seq] for seq in sorted(self.pending)]
        self.pending = {}

    def check_buy(self, body, new):
        price_type, price, reward_type, amount = self.shop[body["shop-id"]]
        changes = {kind: new[kind] - self.goods.get(kind, 0) for kind in new if new[kind] != self.goods.get(kind, 0)}
        expected = {price_type: -price}
        expected[reward_type] = expected.get(reward_type, 0) + amount
        if changes != expected:
            raise Fault(f"purchase {body['shop-id']} changed {changes}; its price and goods are {expected}")
        self.figures["answered purchases"] += 1
        self.record_kept_buy(price_type, price, amount)

    def record_kept_buy(self, price_type, price, amount):
        if price_type == DIAMOND:
            self.spent_expected += price
            self.figures["diamonds spent"] += price
        self.figures["coins from packs"] += amount

    def candidates(self, level):
        """What the store may hold: the balances answered, then with each request in flight applied in turn, as
        (balances, purchases kept, coins that the clears kept may add, requests kept). A clear's box is drawn by
        the server, so its coins are only known as a range; its experience pays the rewards of the levels between
        the one answered and `level`, the one the store holds now."""
        base = {kind: self.goods.get(kind, 0) for kind in COMPARED}
        found = [(base, [], 0, 0)]
        for body in self.in_flight:
            balances, kept, extra, count = found[-1]
            balances, kept = dict(balances), list(kept)
            if body["cmd"] == "buy":
                price_type, price, reward_type, amount = self.shop[body["shop-id"]]
                balances[price_type] -= price
                balances[reward_type] = balances.get(reward_type, 0) + amount
                kept.append((price_type, price, amount))
            elif body["cmd"] == "stage-end":
                extra += int(body.get("coin", 0)) + self.box_coins
                for passed in range(self.level + 1, level + 1):
                    diamonds, coins = self.level_pays.get(passed, (0, 0))
                    balances[DIAMOND] += diamonds
                    balances[COIN] += coins
            else:
                continue
            found.append((balances, kept, extra, count + 1))
        return found

    def after_restart(self, login, kill):
        """Checks the first login of a life against what was answered before, and takes its state."""
        shown = goods_of(login)
        if self.goods is None:
            self.goods, self.stages, self.level = shown, stages_of(login), login.get("level", 0)
            self.spent_counted = spent_count(login)
            self.first = {kind: shown.get(kind, 0) for kind in COMPARED}
            return
        balances = {kind: shown.get(kind, 0) for kind in COMPARED}
        options = self.candidates(login.get("level", self.level))
        for candidate, kept, extra, count in options:
            coins_over = balances[COIN] - candidate[COIN]
            if balances[DIAMOND] == candidate[DIAMOND] and 0 <= coins_over <= extra:
                for price_type, price, amount in kept:
                    self.record_kept_buy(price_type, price, amount)
                self.figures["purchases and clears in flight, kept whole"] += count
                self.figures["purchases and clears in flight, not kept"] += len(options) - 1 - count
                # What the kept clears paid is what the kept purchases do not explain.
                self.figures["coins from clears"] += balances[COIN] - options[0][0][COIN] - sum(
                    amount for price_type, price, amount in kept)
                self.figures["diamonds from clears"] += balances[DIAMOND] - options[0][0][DIAMOND] + sum(
                    price for price_type, price, amount in kept if price_type == DIAMOND)
                break
        else:
            sent = [body["cmd"] for body in self.in_flight]
            raise Fault(f"after kill {kill} the store holds {balances}; the answers showed "
                        f"{options[0][0]}, and {sent} were in flight")
        self.in_flight = []
        shown_stages = stages_of(login)
        for key, (state, missions, best) in self.stages.items():
            now = shown_stages.get(key)
            if state == STAGE_CLEARED and (not now or now[0] != STAGE_CLEARED or not missions_kept(missions, now[1])
                                           or now[2] < best):
                raise Fault(f"after kill {kill} stage {key}, answered cleared ({missions}, best {best}), is {now}")
        counted = spent_count(login)
        if counted - self.spent_counted != self.spent_expected:
            raise Fault(f"after kill {kill} the store counts {counted - self.spent_counted} diamonds spent; the "
                        f"purchases that it kept cost {self.spent_expected}")
        self.spent_counted, self.spent_expected = counted, 0
        self.goods = shown
        self.stages = shown_stages
        self.level = login.get("level", self.level)

    def check_totals(self):
        """The balances now are those of the first login, less what was spent and plus what was received."""
        f = self.figures
        expected = {DIAMOND: self.first[DIAMOND] - f["diamonds spent"] + f["diamonds from clears"],
                    COIN: self.first[COIN] + f["coins from packs"] + f["coins from clears"]}
        now = {kind: self.goods.get(kind, 0) for kind in COMPARED}
        if now != expected:
            raise Fault(f"the balances {now} do not add up: the first login's {self.first}, the purchases and clears "
                        f"make {expected}")
        return now


class Life:
    """One run of the driver, read line by line as it prints."""

    def __init__(self, driver, data, script, seed):
        self.script = Path(data).parent / "life.drive"
        self.script.write_text("\n".join(script) + "\n", encoding="utf-8")
        self.process = subprocess.Popen([driver, "--seed", str(seed), "--data-dir", str(data), str(self.script)],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
        self.lines = []
        self.err = []
        self.changed = threading.Condition()
        self.readers = [threading.Thread(target=self.read, args=(self.process.stdout, self.lines)),
                        threading.Thread(target=self.read, args=(self.process.stderr, self.err))]
        for reader in self.readers:
            reader.start()

    def read(self, stream, into):
        for line in stream:
            with self.changed:
                into.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait_for_send(self, nth, deadline):
        """Waits until the game has sent `nth` of the watched requests, or until the deadline or its end."""
        seen = 0
        with self.changed:
            while time.monotonic() < deadline and self.process.poll() is None:
                for line in self.lines[seen:]:
                    if line.startswith('{"sent"') and json.loads(line)["sent"].get("cmd") in WATCHED_SENDS:
                        nth -= 1
                        if nth == 0:
                            return True
                seen = len(self.lines)
                self.changed.wait(0.05)
        return False

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        return self.finish()

    def finish(self):
        code = self.process.wait()
        for reader in self.readers:
            reader.join()
        return code

    def journal(self):
        for line in self.lines:
            if line.startswith('{"sent"') or line.startswith('{"answer"'):
                yield json.loads(line)


def replay(ledger, life, kill):
    """Feeds one life's journal to the ledger and returns how many of its requests had no answer; `kill` numbers
    the kill that ended the life before, if one did."""
    for entry in life.journal():
        if "sent" in entry:
            ledger.sent(entry["sent"])
        else:
            ledger.answered(entry["seq"], entry["answer"], kill)
    left = len(ledger.pending)
    ledger.end_of_life()
    return left


def check_store(store, ledger):
    with sqlite3.connect(f"file:{store}?mode=ro", uri=True) as db:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            raise Fault(f"the store fails its integrity check: {verdict}")
        accounts = [row[0] for row in db.execute("SELECT id FROM accounts")]
        if len(accounts) != 1:
            raise Fault(f"the store holds {len(accounts)} accounts; the game must come back to its one account")
        held = dict(db.execute("SELECT type, amount FROM goods WHERE account = ?", (accounts[0],)).fetchall())
    for kind in COMPARED:
        if held.get(kind, 0) != ledger.goods.get(kind, 0):
            raise Fault(f"the store holds {held.get(kind, 0)} of goods {kind}, the last login showed "
                        f"{ledger.goods.get(kind, 0)}")


def soak(args):
    rng = random.Random(args.seed)
    ledger = Ledger(shop_table(), largest_box_coins(), level_rewards())
    folder = Path(args.keep) if args.keep else Path(tempfile.mkdtemp(prefix="kill-soak-"))
    folder.mkdir(parents=True, exist_ok=True)
    data = folder / "data"
    typical = 12.0  # seconds that a whole life takes; learned from the lives that end by themselves
    kills = lives = 0
    started = time.monotonic()
    kill = None  # the number of the kill that ended the last life, when one did
    while True:
        last = kills >= args.kills
        life = Life(args.driver, data, life_script(lives == 0, last, rng), args.seed + lives)
        begun = time.monotonic()
        killed = False
        if lives > 0 and not last:
            deadline = begun + rng.uniform(0.3, typical)
            if rng.random() < 0.5 and life.wait_for_send(rng.randint(1, 6), deadline + typical):
                time.sleep(rng.uniform(0, 0.006))
            else:
                time.sleep(max(0.0, deadline - time.monotonic()))
            killed = life.process.poll() is None
        code = life.kill() if killed else life.finish()
        if not killed:
            if code != 0:
                raise Fault(f"life {lives} ended with {code} (after kill {kill}):\n" + "\n".join(life.err[-20:]))
            typical = 0.7 * typical + 0.3 * (time.monotonic() - begun)
        left = replay(ledger, life, kill)
        if killed and left:
            ledger.figures["kills with a request in flight"] += 1
        lives += 1
        if killed:
            kills += 1
            kill = kills
            if kills % 10 == 0:
                print(f"{kills} kills, {(time.monotonic() - started) / 60:.1f} min", file=sys.stderr, flush=True)
        else:
            kill = None
        if last:
            break
    check_store(data / "torvikan.db", ledger)
    now = ledger.check_totals()
    minutes = (time.monotonic() - started) / 60
    print(f"{kills} kills in {lives} lives, {minutes:.1f} min: nothing lost")
    print(f"  diamonds {ledger.first[DIAMOND]} -> {now[DIAMOND]}, coins {ledger.first[COIN]} -> {now[COIN]}")
    for name, value in ledger.figures.items():
        print(f"  {name}: {value}")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", default=str(ROOT / "build-dev" / "torvikan-drive"))
    parser.add_argument("--kills", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="a folder to play in and keep (default: a temporary one, removed)")
    args = parser.parse_args()
    try:
        soak(args)
    except Fault as fault:
        sys.exit(f"kill soak (seed {args.seed}): {fault}")


if __name__ == "__main__":
    main()
