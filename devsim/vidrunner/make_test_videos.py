#!/usr/bin/env python3
"""Makes the videos the player's and the decoder stand-in's tests play.

Every clip comes from ffmpeg's synthetic sources (test patterns and sine
tones), so nothing is downloaded and each build makes the same files:

    make_test_videos.py OUTPUT_FOLDER

Each picture has a white border four pixels wide, so a test finds the
picture's rectangle on the video layer by its corners.
"""
import pathlib
import random
import subprocess
import sys

BORDER = "drawbox=x=0:y=0:w=iw:h=ih:color=white:t=4"

# name, container options, video encoder options, audio encoder options
SMALL_CLIPS = [
    ("clip.mp4", ["-f", "mp4"], ["-c:v", "libx264", "-pix_fmt", "yuv420p"], ["-c:a", "aac"]),
    ("clip.avi", ["-f", "avi"], ["-c:v", "mpeg4", "-q:v", "5"], ["-c:a", "mp2"]),
    ("clip.webm", ["-f", "webm"], ["-c:v", "libvpx", "-b:v", "300k"], ["-c:a", "libvorbis"]),
    ("clip.ts", ["-f", "mpegts"], ["-c:v", "libx264", "-pix_fmt", "yuv420p"], ["-c:a", "aac"]),
    ("clip.mpg", ["-f", "mpeg"], ["-c:v", "mpeg1video", "-q:v", "5"], ["-c:a", "mp2"]),
    ("clip.flv", ["-f", "flv"], ["-c:v", "flv", "-q:v", "5"], ["-c:a", "libmp3lame"]),
    ("clip.mov", ["-f", "mov"], ["-c:v", "mjpeg", "-q:v", "5"], ["-c:a", "pcm_s16le"]),
]


def ffmpeg(args):
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", *args], check=True)


def video_source(pattern, size, rate, seconds):
    return ["-f", "lavfi", "-i", f"{pattern}=size={size}:rate={rate}:duration={seconds},{BORDER}"]


def tone(frequency, seconds):
    return ["-f", "lavfi", "-i", f"sine=frequency={frequency}:sample_rate=44100:duration={seconds}"]


def make_clips(out):
    for name, container, video, audio in SMALL_CLIPS:
        ffmpeg([*video_source("testsrc2", "320x240", 30, 2), *tone(440, 2), *video, *audio,
                "-shortest", *container, str(out / name)])
    # Two audio tracks: the second one is the one to switch to.
    ffmpeg([*video_source("testsrc2", "320x240", 30, 2), *tone(440, 2), *tone(880, 2),
            "-map", "0:v", "-map", "1:a", "-map", "2:a",
            "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a:0", "aac", "-c:a:1", "libvorbis",
            "-f", "matroska", str(out / "clip.mkv")])
    # 30 s at low resolution, a key frame each second: jumps both ways.
    ffmpeg([*video_source("testsrc", "160x120", 15, 30), *tone(330, 30),
            "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "15", "-c:a", "aac", "-shortest",
            str(out / "seek.mp4")])
    # The benchmark's clip: 10 s of 1280x720 at 30 frames a second, H.264.
    ffmpeg([*video_source("testsrc2", "1280x720", 30, 10), *tone(440, 10),
            "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "60", "-c:a", "aac", "-shortest",
            str(out / "bench720.mp4")])


def box_offset(data, kind):
    """Offset of the first top-level MP4 box of `kind` (b"moov", b"mdat")."""
    at = 0
    while at + 8 <= len(data):
        size = int.from_bytes(data[at:at + 4], "big")
        if data[at + 4:at + 8] == kind:
            return at
        if size == 1:
            size = int.from_bytes(data[at + 8:at + 16], "big")
        if size < 8:
            break
        at += size
    raise SystemExit(f"no {kind!r} box")


def make_damaged(out):
    damaged = out / "damaged"
    damaged.mkdir(exist_ok=True)
    # Index first, pictures after it: cut right after the header.
    ffmpeg([*video_source("testsrc2", "320x240", 30, 2), *tone(440, 2), "-c:v", "libx264",
            "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-movflags", "+faststart",
            str(damaged / "faststart.tmp.mp4")])
    data = (damaged / "faststart.tmp.mp4").read_bytes()
    (damaged / "faststart.tmp.mp4").unlink()
    (damaged / "cut-after-header.mp4").write_bytes(data[:box_offset(data, b"mdat") + 8])
    # Pictures first, index at the end: cut before the index.
    clip = (out / "clip.mp4").read_bytes()
    (damaged / "cut-before-index.mp4").write_bytes(clip[:box_offset(clip, b"moov")])
    # An AVI cut halfway through its pictures: it plays up to the cut.
    avi = (out / "clip.avi").read_bytes()
    (damaged / "truncated.avi").write_bytes(avi[:len(avi) // 2])
    # Bytes overwritten in three places inside the pictures.
    spoilt = bytearray(clip)
    mdat = box_offset(clip, b"mdat")
    for part in (3, 5, 7):
        at = mdat + (len(clip) - mdat) * part // 10
        spoilt[at:at + 600] = b"\xff" * 600
    (damaged / "overwritten.mp4").write_bytes(bytes(spoilt))
    noise = random.Random(28)
    (damaged / "random.mp4").write_bytes(bytes(noise.randrange(256) for _ in range(64 * 1024)))
    (damaged / "text.mp4").write_text("This is not a video.\n" * 40)
    (damaged / "empty.mp4").write_bytes(b"")
    ffmpeg([*tone(440, 2), "-c:a", "aac", str(damaged / "audio-only.mp4")])


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: make_test_videos.py OUTPUT_FOLDER")
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    make_clips(out)
    make_damaged(out)


if __name__ == "__main__":
    main()
