"""The hero's flight, as the play layer moves him, measured against the scrolling course.

All positions are play-layer pixels, y up, relative to the point the hero leaves from. The course scrolls left at the
map speed v (px/s) while the hero moves by his own eased moves, so relative to the floors the hero travels his own
offset plus v times the time in the air. A floor catches him when his feet cross the line 50 px below its top on
the way down.
"""
JUMP_MS = 700  # base time of a jump, every stage
EXTRA_MS = 500  # added in proportion to the charge
FREE_FALL = 2500  # px/s once the eased fall has ended
CATCH_DEPTH = 50  # the foot line is tested this far below a floor's top
SINK = 100  # a floor sinks this far under a standing hero
STEP = 1 / 600


def apex_height(r):
    """How far above his floor a jump of charge r (0..1) takes the hero."""
    return 200 + 300 * r


def safe_climb(r):
    """The highest floor top, above the one he leaves, that a jump of charge r surely reaches even after his own
    floor has sunk under him."""
    return 130 + 300 * r


def _phases(r, height=None):
    total = (JUMP_MS + EXTRA_MS * r) / 1000
    height = apex_height(r) if height is None else height
    return 0.4 * total, 0.2 * total, 0.4 * total + height / 3500, height, 50 + 400 * r


def flight(r, v, spring=0, peak=None):
    """Samples (t, x, y) of a jump of charge r, or of a spring jump of the given power, until the hero has fallen
    1500 px below his apex. A fling (see flung_landing) gives the peak of its arc."""
    if spring:
        total = (spring * 0.6 + 400) / 1000
        rise, hang, fall, height, dx = 0.4 * total, min(0.2 * total, 0.2), 0.6 * total, spring, 10
        rise_rate, fall_dx, fall_dy = 0.8, 10, -spring
    else:
        rise, hang, fall, height, dx = _phases(r, peak)
        rise_rate, fall_dx, fall_dy = 0.4, 50, -600
    t = 0.0
    while True:
        if t < rise:
            k = (t / rise) ** rise_rate
            x, y = dx * k, height * k
        elif t < rise + hang:
            x, y = dx, height
        elif t < rise + hang + fall:
            # Held at 0: (t - rise) - hang can round below 0 where t just reaches rise + hang.
            k = (max(0.0, t - rise - hang) / fall) ** 2.5
            x, y = dx + fall_dx * k, height + fall_dy * k
        else:
            x, y = dx + fall_dx, height + fall_dy - FREE_FALL * (t - rise - hang - fall)
        yield t, x + v * t, y
        if y < height - 1500 - 600:
            return
        t += STEP


def level_reach(r, v):
    """The measured reach of a jump onto a floor at the same height: 297 + 640 r at 350 px/s, 329 + 670 r at 400,
    in between in proportion."""
    k = (v - 350) / 50
    return 297 + 32 * k + (640 + 30 * k) * r


def _raw_landing(r, dh, v, spring, height=None):
    if spring:
        total = (spring * 0.6 + 400) / 1000
        rise, hang, fall, height, dx, fall_dx, drop = 0.4 * total, min(0.2 * total, 0.2), 0.6 * total, spring, \
            10, 10, spring
    else:
        rise, hang, fall, height, dx = _phases(r, height)
        fall_dx, drop = 50, 600
    line = dh - CATCH_DEPTH
    if line >= height:
        return None
    k = (height - line) / drop
    if k <= 1:
        t = rise + hang + fall * k ** 0.4
        x = dx + fall_dx * k
    else:
        t = rise + hang + fall + (height - drop - line) / FREE_FALL
        x = dx + fall_dx
    return x + v * t, t


def landing(r, dh, v, spring=0):
    """Where (x, time) the hero's feet meet a floor whose top is dh above his own, or None when the jump never
    comes down onto it (its top is above the apex). Normal jumps are scaled so that level landings match the
    measured reach."""
    if spring:
        return _raw_landing(r, dh, v, spring)
    return flung_landing(r, apex_height(r), dh, v)


def flung_landing(r, peak, dh, v):
    """Where (x, time) a hero flung with charge r comes down on a floor whose top is dh above the point he is flung
    from, or None. A fling moves him as a jump of that charge does, except that it peaks where the jump it cut short
    would have: peak px above the point of the fling, which may be less than a jump's own rise."""
    found = _raw_landing(r, dh, v, 0, height=peak)
    if not found:
        return None
    level = _raw_landing(r, 0, v, 0)
    return found[0] * level_reach(r, v) / level[0], found[1]


def reach(r, v, dh=0):
    found = landing(r, dh, v)
    return found[0] if found else None


def charge_for(distance, dh, v):
    """The charge whose jump comes down `distance` ahead on a floor dh higher, or None when none does: the reach
    grows with the charge."""
    low, high = 0.0, 1.0
    if not landing(high, dh, v) or landing(high, dh, v)[0] < distance:
        return None
    for _ in range(30):
        middle = (low + high) / 2
        found = landing(middle, dh, v)
        if found and found[0] >= distance:
            high = middle
        else:
            low = middle
    return high


def arc_points(r, v, dh, count, spring=0, peak=None):
    """count points of the flight between take-off and landing, evenly in time, for coins that trace the jump (or
    the fling that peaks peak px up)."""
    end = landing(r, dh, v, spring) if peak is None else flung_landing(r, peak, dh, v)
    if not end:
        return []
    times = [end[1] * (i + 1) / (count + 1) for i in range(count)]
    points, samples = [], list(flight(r, v, spring, peak))
    for wanted in times:
        t, x, y = min(samples, key=lambda s: abs(s[0] - wanted))
        points.append((x, y))
    return points


def height_at(r, v, x_wanted, spring=0):
    """The hero's feet height when he passes x_wanted on the way (the first time), or None."""
    for t, x, y in flight(r, v, spring):
        if x >= x_wanted:
            return y
    return None
