"""Building blocks of UI template files shared by the generator scripts:
rectangles, the stretch-to-parent layout and designer-wired calls."""


def rect(size=None, pos=None, amin=None, amax=None, pivot=None):
    fields = {}
    if amin: fields["_anchorMin"] = amin
    if amax: fields["_anchorMax"] = amax
    if pivot: fields["_pivot"] = pivot
    if size is not None: fields["_sizeDelta"] = size
    if pos: fields["_anchoredPosition"] = pos
    return {"type": "RectTransform", "fields": fields}


STRETCH = dict(amin=[0, 0], amax=[1, 1], size=[0, 0])


def call(ref, method, arg=None):
    entry = {"target": {"ref": ref}, "method": method}
    if arg is not None: entry["arg"] = arg
    return entry
