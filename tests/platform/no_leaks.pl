#!/usr/bin/perl
# Fails when engine, game or tool sources reach a library or the operating
# system directly instead of through the platform layer.
#   no_leaks.pl DIR... [--files-allowed DIR...]
#                                  scan the C/C++ sources under each DIR; the
#                                  DIRs after --files-allowed (the data builder
#                                  and the runner, which write files as their
#                                  job) may open files themselves
#   no_leaks.pl --selftest FILE    check the checker: exactly the lines of FILE
#                                  marked "LEAK" (in a comment) must be reported
use strict;
use warnings;
use File::Find;

my @includes = (
    qr/SDL/, qr/libav/, qr/libsw/, qr/fluidsynth/, qr/ft2build/, qr/freetype/,
    qr/fontconfig/, qr/png\.h/, qr/windows\.h/i, qr/unistd\.h/,
);
# Library calls: any use of an identifier with one of these prefixes.
my $libraryCall = qr/\b(?:SDL_\w+|av_\w+|avformat_\w+|avcodec_\w+|sws_\w+|swr_\w+|fluid_\w+|FT_\w+|png_\w+|Fc[A-Z][a-z]\w*)\s*\(/;
# Raw OS calls by bare name. A call stands after an operator, a bracket, a
# comma, the start of a line, "return", or "::"/"std::"; a member access
# (x.time(), p->time(), Clock::time()) or a declaration (int time();) is
# somebody's own function and passes.
my $rawNames = qr/(?:time|rand|srand|getenv|secure_getenv|system|popen)/;
my $rawCall = qr/(?:(?:^|[^\w.:>\s]|\breturn)\s*|(?<![\w:])(?:std)?::)$rawNames\s*\(/;
# Files are opened through platform::Files, never by the C or C++ library.
my @fileIncludes = (qr/^fstream$/, qr/^filesystem$/);
my $fileNames = qr/(?:fopen|freopen|fdopen)/;
my $fileCall = qr/(?:(?:^|[^\w.:>\s]|\breturn)\s*|(?<![\w:])(?:std)?::)$fileNames\s*\(/;
my $fileUse = qr/\b(?:std::filesystem\b|std::[io]?fstream\b)/;

sub scanFile {
    my ($path, $report, $filesAllowed) = @_;
    open(my $fh, '<', $path) or die "cannot read $path: $!\n";
    my $inBlock = 0;
    my $n = 0;
    while (my $raw = <$fh>) {
        ++$n;
        my $line = $raw;
        # Comments say what they like: strip them (strings with "//" in them
        # lose their tail, which only makes the check more lenient).
        if ($inBlock) {
            if ($line =~ s{^.*?\*/}{}) { $inBlock = 0; } else { next; }
        }
        $line =~ s{/\*.*?\*/}{ }g;
        if ($line =~ s{/\*.*$}{}) { $inBlock = 1; }
        $line =~ s{//.*$}{};
        my $why;
        if ($line =~ /^\s*#\s*include\s*[<"]([^>"]*)[>"]/) {
            my $header = $1;
            $why = "includes <$header>" if grep { $header =~ $_ } @includes;
            $why = "includes <$header>" if !$filesAllowed && grep { $header =~ $_ } @fileIncludes;
        }
        # Text in quotes is data, not a call (game messages may say "time(").
        $line =~ s/"(?:[^"\\\n]|\\.)*"/""/g;
        $line =~ s/'(?:[^'\\\n]|\\.)*'/''/g;
        $why //= "calls $1" if $line =~ /($libraryCall)/;
        $why //= "calls $1" if $line =~ /($rawCall)/;
        unless ($filesAllowed) {
            $why //= "calls $1" if $line =~ /($fileCall)/;
            $why //= "uses $1" if $line =~ /($fileUse)/;
        }
        $report->($path, $n, $raw, $why) if defined $why;
    }
    close($fh);
}

if (@ARGV == 2 && $ARGV[0] eq '--selftest') {
    my $file = $ARGV[1];
    my %found;
    scanFile($file, sub { my (undef, $n) = @_; $found{$n} = 1; });
    open(my $fh, '<', $file) or die "cannot read $file: $!\n";
    my ($n, $bad) = (0, 0);
    while (my $line = <$fh>) {
        ++$n;
        my $marked = $line =~ /\bLEAK\b/ ? 1 : 0;
        my $hit = $found{$n} ? 1 : 0;
        next if $marked == $hit;
        chomp $line;
        print STDERR "$file:$n: ", ($marked ? "missed" : "wrongly reported"), ": $line\n";
        $bad = 1;
    }
    exit $bad;
}

die "usage: no_leaks.pl DIR... [--files-allowed DIR...]\n" unless @ARGV;
my $count = 0;
my $filesAllowed = 0;
for my $dir (@ARGV) {
    if ($dir eq '--files-allowed') { $filesAllowed = 1; next; }
    next unless -d $dir;
    find({ no_chdir => 1, wanted => sub {
        return unless -f $_ && /\.(?:c|cc|cpp|cxx|h|hh|hpp|inl)$/;
        scanFile($_, sub {
            my ($path, $n, $raw, $why) = @_;
            chomp $raw;
            $raw =~ s/^\s+//;
            print "$path:$n: $why: $raw\n";
            ++$count;
        }, $filesAllowed);
    } }, $dir);
}
if ($count) {
    print "$count direct library or system call(s) outside platform/: go through platform::Platform\n";
    exit 1;
}
exit 0;
