#!/usr/bin/perl
# Fails when a story flag is named anywhere but in the one list
# (game/framework/story/story_flags.h), or is handed to the flag calls as a bare
# number, so that "what is flag N, who sets it, who reads it" has one answer.
#   story_flag_names.pl VOCABULARY DIR... [--pending FILE]
#                                  scan the C/C++ sources under each DIR; the
#                                  files listed in FILE (one path under the
#                                  DIRs' parent a line, # comments) still use
#                                  numbers of their own and are only counted,
#                                  but one that no longer does must leave the
#                                  list
#   story_flag_names.pl --selftest FILE
#                                  check the checker: exactly the lines of FILE
#                                  marked "UNNAMED" (in a comment) are reported
#
# What counts as a flag call: the store's own calls (storyFlags->set, clear,
# test; flagSet, flagClear, flagTest), any one-line function of the same file
# (or of a header) that hands its int parameter straight to one of them (the
# rooms' on/flagOn/setFlag wrappers), and the flag fields of the kit's rows
# (.setFlag, .clearFlag, .readFlag, .setFlags = {...}). A literal 0 in a row's
# flag field is "no flag" and passes.
use strict;
use warnings;
use File::Find;
use File::Basename;
use File::Spec;

my $storeCall = qr/(?:storyFlags\s*->\s*(?:set|clear|test)|\bflag(?:Set|Clear|Test))/;
# A wrapper: name(int x) { ... <store call>(x) ... }.
my $wrapperDef = qr/\b(\w+)\s*\(\s*(?:int|int16_t|int32_t)\s+(\w+)\s*(?:,[^)]*)?\)\s*(?:const\s*)?\{[^}]*$storeCall\s*\(\s*\2\s*\)/;
my $flagField = qr/\.\w*(?:[fF]lags?)\s*=\s*/;

sub stripLine {
    my ($line, $inBlock) = @_;
    if ($$inBlock) {
        if ($line =~ s{^.*?\*/}{}) { $$inBlock = 0; } else { return ''; }
    }
    $line =~ s{/\*.*?\*/}{ }g;
    if ($line =~ s{/\*.*$}{}) { $$inBlock = 1; }
    $line =~ s{//.*$}{};
    $line =~ s/"(?:[^"\\\n]|\\.)*"/""/g;
    $line =~ s/'(?:[^'\\\n]|\\.)*'/''/g;
    return $line;
}

sub readLines {
    my ($path) = @_;
    open(my $fh, '<', $path) or die "cannot read $path: $!\n";
    my @raw = <$fh>;
    close($fh);
    my $inBlock = 0;
    my @code = map { stripLine($_, \$inBlock) } @raw;
    return (\@raw, \@code);
}

# A wrapper over a list: name(std::initializer_list<int> xs) { for (int x : xs) <store call>(x); }
my $listWrapperDef = qr/\b(\w+)\s*\(\s*(?:const\s+)?std::initializer_list<\w+>&?\s+(\w+)\s*\)\s*\{\s*
                       for\s*\(\s*(?:const\s+)?\w+&?\s+(\w+)\s*:\s*\2\s*\)\s*(?:if\s*\([^()]*\)\s*)?
                       $storeCall\s*\(\s*\3\s*\)/x;

# A wrapper of a wrapper (off(n) { return !on(n); }) is one too.
sub wrappersIn {
    my ($code) = @_;
    my %names;
    my $all = join('', @$code);
    $names{$1} = 1 while $all =~ /$wrapperDef/g;
    $names{$1} = 1 while $all =~ /$listWrapperDef/g;
    for (my $more = 1; $more && %names;) {
        $more = 0;
        my $known = join('|', map { quotemeta } sort keys %names);
        my $def = qr/\b(\w+)\s*\(\s*(?:int|int16_t|int32_t)\s+(\w+)\s*\)\s*(?:const\s*)?\{[^}]*(?<![\w.>:])(?:$known)\s*\(\s*\2\s*\)/;
        while ($all =~ /$def/g) { $more = 1 unless $names{$1}; $names{$1} = 1; }
    }
    return keys %names;
}

# The first flag argument (each of a {list}, else the first argument) that
# is a number or a constant outside the list; undef when all are names.
sub unnamed {
    my ($args) = @_;
    for my $a (split /,/, $args) {
        $a =~ s/^\s+|\s+$//g;
        # An entry of a table: the table's rows are read where it is defined.
        next if $a =~ /^\w+\s*\[/;
        return $1 if $a =~ /^(\d+)\b/;
        return $1 if $a =~ /^((?:k[A-Z]|(?!FLAG_)[A-Z][A-Z0-9]*_)\w*)\b/;
    }
    return undef;
}

# What is wrong with the first flag call of the line that is handed a number
# or a stray constant; undef when there is none.
sub badCall {
    my ($line, $call) = @_;
    while ($line =~ /($call)\s*\(\s*(?:\{([^{}]*)\}|([^,(){}]*))/g) {
        my ($name, $bad) = ($1, unnamed($2 // $3));
        next unless defined $bad;
        return $bad =~ /^\d/ ? "passes the number $bad to $name"
                             : "passes $bad, a constant outside the flag list, to $name";
    }
    return undef;
}

# Reports each line of `code` that names a flag outside the list or hands a
# flag call a number; `callNames` are the wrappers in reach of the file.
sub scanLines {
    my ($code, $callNames, $report) = @_;
    my $calls = join('|', map { quotemeta } @$callNames);
    my $call = length $calls ? qr/(?:$storeCall|(?<![\w.>:])(?:$calls))/ : $storeCall;
    for my $i (0 .. $#$code) {
        my $line = $code->[$i];
        my $why;
        # FLAG_SIZE and FLAG_COUNT are the store's size, not flags.
        if (($line =~ /^\s*#\s*define\s+(FLAG_\w+)\s+\d/ ||
             $line =~ /\b(FLAG_\w+)\s*(?:=|\{)\s*\d+\s*[,;}]/ ||
             $line =~ /\b(?:constexpr|const)\b[^=(]*\b(FLAG_\w+)\s*=/) && $1 !~ /^FLAG_(?:SIZE|COUNT)$/) {
            $why = "defines $1 outside the flag list";
        } elsif (defined(my $bad = badCall($line, $call))) {
            $why = $bad;
        } elsif ($line =~ /($flagField(?:\{\s*(?:[-\w:]+\s*,\s*)*)?((?:k[A-Z]|(?!FLAG_|NO_FLAG\b)[A-Z][A-Z0-9]*_)\w*))/) {
            $why = "gives a row the flag $2, a constant outside the flag list";
        } elsif ($line =~ /($flagField(?:\{\s*(?:[-\w:]+\s*,\s*)*)?([1-9]\d*)\b)/) {
            $why = "gives a row the flag $2 by number";
        }
        $report->($i + 1, $why) if defined $why;
    }
}

if (@ARGV == 2 && $ARGV[0] eq '--selftest') {
    my $file = $ARGV[1];
    my ($raw, $code) = readLines($file);
    my %found;
    scanLines($code, [wrappersIn($code)], sub { $found{$_[0]} = 1; });
    my $bad = 0;
    for my $i (0 .. $#$raw) {
        my $marked = $raw->[$i] =~ /\bUNNAMED\b/ ? 1 : 0;
        my $hit = $found{$i + 1} ? 1 : 0;
        next if $marked == $hit;
        my $line = $raw->[$i];
        chomp $line;
        print STDERR "$file:", $i + 1, ": ", ($marked ? "missed" : "wrongly reported"), ": $line\n";
        $bad = 1;
    }
    exit $bad;
}

die "usage: story_flag_names.pl VOCABULARY DIR... [--pending FILE]\n" unless @ARGV >= 2;
my $vocabulary = File::Spec->rel2abs(shift @ARGV);
my (@dirs, $pendingFile);
while (@ARGV) {
    my $a = shift @ARGV;
    if ($a eq '--pending') { $pendingFile = shift @ARGV; next; }
    push @dirs, $a;
}
my %pending;
if ($pendingFile) {
    open(my $fh, '<', $pendingFile) or die "cannot read $pendingFile: $!\n";
    while (my $l = <$fh>) {
        $l =~ s/#.*//;
        $l =~ s/^\s+|\s+$//g;
        $pending{$l} = 0 if length $l;
    }
}
my @files;
for my $dir (@dirs) {
    find({ no_chdir => 1, wanted => sub {
        push @files, $_ if -f $_ && /\.(?:c|cc|cpp|cxx|h|hh|hpp|inl)$/;
    } }, $dir);
}
@files = sort @files;
# Wrappers a header declares are in reach of every file.
my (%text, @shared);
for my $f (@files) {
    my ($raw, $code) = readLines($f);
    $text{$f} = [$raw, $code];
    push @shared, wrappersIn($code) if $f =~ /\.(?:h|hh|hpp|inl)$/;
}
my ($count, $pendingCount) = (0, 0);
for my $f (@files) {
    next if File::Spec->rel2abs($f) eq $vocabulary;
    my ($raw, $code) = @{$text{$f}};
    my $key = File::Spec->abs2rel(File::Spec->rel2abs($f), dirname(File::Spec->rel2abs($dirs[0])));
    my @names = (wrappersIn($code), @shared);
    scanLines($code, \@names, sub {
        my ($n, $why) = @_;
        if (exists $pending{$key}) { ++$pending{$key}; ++$pendingCount; return; }
        my $line = $raw->[$n - 1];
        chomp $line;
        $line =~ s/^\s+//;
        print "$f:$n: $why: $line\n";
        ++$count;
    });
}
my $stale = 0;
for my $p (sort keys %pending) {
    next if $pending{$p};
    print "$p: listed as still using flag numbers, but names them all: take it off the list\n";
    $stale = 1;
}
print "$pendingCount flag number(s) left in ", scalar(grep { $pending{$_} } keys %pending),
      " listed file(s)\n" if %pending;
if ($count) {
    print "$count story flag(s) named or numbered outside game/framework/story/story_flags.h: "
        . "add a row there and use its FLAG_ name\n";
    exit 1;
}
exit $stale;
