"""The kill soak's ledger: it takes what a store may hold after a kill, and catches each way of losing or doubling
a change."""
import sys
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools"))

import kill_soak  # noqa: E402

PACK = 21  # 2,000 coins for 10 diamonds
DIAMONDS, COINS = 10_000, 1_000_000


def login(diamonds, coins, spent, stages=(), level=1):
    return {"cmd": "login", "errcode": 0, "goods": [[1, diamonds], [2, coins]], "level": level,
            "achievements": [[kill_soak.SPENT_DIAMONDS, spent]], "stages": [list(row) for row in stages]}


def buy(seq):
    return {"cmd": "buy", "seq": seq, "shop-id": PACK}


def bought(diamonds, coins):
    return {"cmd": "buy", "errcode": 0, "goods": [[1, diamonds], [2, coins]]}


class Ledger(unittest.TestCase):
    def setUp(self):
        self.ledger = kill_soak.Ledger(kill_soak.shop_table(), kill_soak.largest_box_coins(),
                                     kill_soak.level_rewards())
        self.life([({"cmd": "login", "seq": 0}, login(DIAMONDS, COINS, 0, [(1, 2, 1110, 500, 0, 0)]))])

    def life(self, exchanges, kill=None):
        """Plays one life: each exchange is (request, answer), with answer None for one still in flight."""
        for request, answer in exchanges:
            self.ledger.sent(request)
            if answer is not None:
                self.ledger.answered(request["seq"], answer, kill)
        self.ledger.end_of_life()

    def restart(self, diamonds, coins, spent, stages=((1, 2, 1110, 500, 0, 0),), level=1):
        self.life([({"cmd": "login", "seq": 0}, login(diamonds, coins, spent, stages, level))], kill=1)

    def test_what_the_store_may_hold_after_a_kill(self):
        # (what was in flight at the kill, the balances and spent count after it, whether that is sound)
        cases = [
            ("nothing", DIAMONDS - 10, COINS + 2000, 10, True),
            ("nothing, but the answered purchase is lost", DIAMONDS, COINS, 0, False),
            ("a purchase, not kept", DIAMONDS - 10, COINS + 2000, 10, True),
            ("a purchase, kept whole", DIAMONDS - 20, COINS + 4000, 20, True),
            ("a purchase, kept doubled", DIAMONDS - 30, COINS + 6000, 30, False),
            ("a purchase, half kept", DIAMONDS - 20, COINS + 2000, 20, False),
            ("a purchase, kept but not counted as spent", DIAMONDS - 20, COINS + 4000, 10, False),
        ]
        for name, diamonds, coins, spent, sound in cases:
            with self.subTest(name):
                self.setUp()
                exchanges = [(buy(1), bought(DIAMONDS - 10, COINS + 2000))]
                if name.startswith("a purchase"):
                    exchanges.append((buy(2), None))
                self.life(exchanges)
                if sound:
                    self.restart(diamonds, coins, spent)
                else:
                    with self.assertRaises(kill_soak.Fault):
                        self.restart(diamonds, coins, spent)

    def test_an_answered_purchase_must_take_the_price_and_give_the_goods(self):
        for name, answer in [("no coins given", bought(DIAMONDS - 10, COINS)),
                             ("twice the price", bought(DIAMONDS - 20, COINS + 2000)),
                             ("something else given", {"cmd": "buy", "errcode": 0,
                                                       "goods": [[1, DIAMONDS - 10], [2, COINS + 2000], [302, 5]]})]:
            with self.subTest(name), self.assertRaises(kill_soak.Fault):
                self.life([(buy(1), answer)])

    def test_a_clear_in_flight_may_add_its_coins_and_box(self):
        clear = {"cmd": "stage-end", "seq": 1, "coin": 84}
        self.life([(clear, None)])
        self.restart(DIAMONDS, COINS + 84 + 200, 0)
        self.setUp()
        self.life([(clear, None)])
        with self.assertRaises(kill_soak.Fault):
            self.restart(DIAMONDS, COINS + 84 + self.ledger.box_coins + 1, 0)

    def test_a_clear_in_flight_may_pay_the_levels_it_reaches(self):
        diamonds, coins = self.ledger.level_pays[2]
        self.life([({"cmd": "stage-end", "seq": 1, "coin": 84}, None)])
        self.restart(DIAMONDS + diamonds, COINS + coins + 84, 0, level=2)
        self.setUp()
        self.life([(buy(1), None)])
        with self.assertRaises(kill_soak.Fault, msg="a level's pay with no clear in flight"):
            self.restart(DIAMONDS + diamonds, COINS + coins, 0, level=2)

    def test_a_cleared_stage_stays_cleared_with_its_missions_and_best(self):
        for name, row in [("locked again", (1, 1, 1000, 0, 0, 0)), ("a mission lost", (1, 2, 1100, 500, 0, 0)),
                          ("a lower best", (1, 2, 1110, 400, 0, 0))]:
            with self.subTest(name), self.assertRaises(kill_soak.Fault):
                self.restart(DIAMONDS, COINS, 0, [row])
        self.setUp()
        self.restart(DIAMONDS, COINS, 0, [(1, 2, 1111, 900, 0, 0)])


if __name__ == "__main__":
    unittest.main()
