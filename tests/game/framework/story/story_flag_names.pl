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
# (.setFlag, .clearFlag, .readFlag, .setFlags = {...}, and the plot clock's
# .trigger). A literal 0 in a row's flag field is "no flag" and passes.
# Flag numbers kept in tables are read too: every number in a table of ints
# whose name says it holds flags (kChapterFlags, std::array<int, 6> setFlags,
# for (int f : {...}) handed to a flag call), in a row's flag field that spans
# lines, and the read flag handed to the mail calls (VideoMail::sendLater and
# the like). A negative number there is an end marker and passes.
use strict;
use warnings;
use File::Find;
use File::Basename;
use File::Spec;

# The store's own reader bit() counts too, for the store's tables.
my $storeCall = qr/(?:storyFlags\s*->\s*(?:set|clear|test)|\bflag(?:Set|Clear|Test)|(?<![\w.>:])bit)/;
# A wrapper: name(int x) { ... <store call>(x) ... }.
my $wrapperDef = qr/\b(\w+)\s*\(\s*(?:int|int16_t|int32_t)\s+(\w+)\s*(?:,[^)]*)?\)\s*(?:const\s*)?\{[^}]*$storeCall\s*\(\s*\2\s*\)/;
my $flagField = qr/\.(?:\w*[fF]lags?|trigger)\s*=\s*/;
# Constants that are markers, not flags: NO_FLAG, the plot clock's PLOT_ and TRACK_.
my $marker = qr/(?:NO_FLAG\b|PLOT_|TRACK_)/;
# Mail calls and the place of their read flag among their arguments.
my %mailFlagArg = ('VideoMail::sendLater' => 2, 'VideoMail::sendLaterWithAttachment' => 2,
                   'VideoMail::sendWithCue' => 2, 'VideoMail::sendLaterUntitled' => 1,
                   'TextMail::sendLater' => 2, 'VoiceMail::sendLater' => 3, 'MailAttachment::withFlag' => 2);
# A table of ints named for flags.
my $flagTable = qr/(?:\bconstexpr|\bconst|\bstatic)\s[^=;(]*?(?:\bint|\bint16_t|\bint32_t|std::array<\s*(?:int|int16_t|int32_t)\s*,[^>]*>|std::initializer_list<int>)
                   \s+\w*[fF]lag\w*\s*(?:\[[^\]]*\]\s*)*=\s*\{/x;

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
# (more parameters and an if around the call allowed).
my $listWrapperDef = qr/\b(\w+)\s*\(\s*(?:const\s+)?std::initializer_list<\w+>&?\s+(\w+)\s*(?:,[^)]*)?\)\s*\{\s*
                       for\s*\(\s*(?:const\s+)?\w+&?\s+(\w+)\s*:\s*\2\s*\)[^{};]*?
                       $storeCall\s*\(\s*\3\s*\)/x;

# A lambda: auto name = [...](int x) { ... <store call>(x) ... };
my $lambdaWrapperDef = qr/\bauto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\(\s*(?:int|int16_t|int32_t)\s+(\w+)\s*\)\s*
                         (?:->\s*\w+\s*)?\{[^}]*$storeCall\s*\(\s*\2\s*\)/x;

# A wrapper of a wrapper (off(n) { return !on(n); }) is one too.
sub wrappersIn {
    my ($code) = @_;
    my %names;
    my $all = join('', @$code);
    $names{$1} = 1 while $all =~ /$wrapperDef/g;
    $names{$1} = 1 while $all =~ /$listWrapperDef/g;
    $names{$1} = 1 while $all =~ /$lambdaWrapperDef/g;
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
    my ($code, $callNames, $reportEach) = @_;
    my %reported;
    my $report = sub { $reportEach->(@_) unless $reported{$_[0]}++; };
    my $calls = join('|', map { quotemeta } @$callNames);
    my $call = length $calls ? qr/(?:$storeCall|(?<![\w.>:])(?:$calls))/ : $storeCall;
    for my $i (0 .. $#$code) {
        my $line = $code->[$i];
        my $why;
        # FLAG_SIZE and FLAG_COUNT are the store's size, not flags.
        if (($line =~ /^\s*#\s*define\s+(FLAG_\w+)\s+\d/ ||
             $line =~ /\b(FLAG_\w+)\s*(?:=|\{)\s*\d+\s*[,;}]/ ||
             $line =~ /\b(?:constexpr|const)\b[^=(]*\b(FLAG_\w+)\s*=/ ||
             $line =~ /\b(?:constexpr|const)\b[^=(]*\b(k\w*Flag)\s*=\s*[1-9]/) && $1 !~ /^FLAG_(?:SIZE|COUNT)$/) {
            $why = "defines $1 outside the flag list";
        } elsif (defined(my $bad = badCall($line, $call))) {
            $why = $bad;
        } elsif ($line =~ /($flagField(?:\{\s*(?:[-\w:]+\s*,\s*)*)?((?:k[A-Z]|(?!FLAG_|$marker)[A-Z][A-Z0-9]*_)\w*))/) {
            $why = "gives a row the flag $2, a constant outside the flag list";
        } elsif ($line =~ /($flagField(?:\{\s*(?:[-\w:]+\s*,\s*)*)?([1-9]\d*)\b)/) {
            $why = "gives a row the flag $2 by number";
        }
        $report->($i + 1, $why) if defined $why;
    }
    scanSpans($code, $call, $report);
}

# The text of `code` from line i, column p (just after an opening bracket)
# to its closing bracket, as [line index, text] pieces; undef pieces when it
# never closes.
sub bracketed {
    my ($code, $i, $p, $open, $close) = @_;
    my ($depth, @pieces) = (1);
    for (my $j = $i; $j <= $#$code; ++$j) {
        my $text = $j == $i ? substr($code->[$j], $p) : $code->[$j];
        my $piece = '';
        for my $c (split //, $text) {
            $depth += $c eq $open ? 1 : $c eq $close ? -1 : 0;
            if ($depth == 0) { push @pieces, [$j, $piece]; return \@pieces; }
            $piece .= $c;
        }
        push @pieces, [$j, $piece];
    }
    return \@pieces;
}

# The first number or stray constant of a piece of a flag list.
sub strayInList {
    my ($text) = @_;
    return "the flag $1 by number" if $text =~ /(?<![\w.\-])([1-9]\d*)\b/;
    return "the flag $1, a constant outside the flag list"
        if $text =~ /(?<![\w.:])((?:k[A-Z]|(?!FLAG_|$marker)[A-Z][A-Z0-9]*_)\w*)\b(?!\s*\()/;
    return undef;
}

# The places of the flag fields (named ...Flag or ...Flags) of each struct
# the code defines, so that rows written without field names are read too:
# name => [places].
my %flagPlaces;
sub learnStructs {
    my ($code) = @_;
    for my $i (0 .. $#$code) {
        next unless $code->[$i] =~ /^\s*struct\s+(\w+)\s*\{/;
        my ($name, $body) = ($1, join(' ', map { $_->[1] } @{bracketed($code, $i, $+[0], '{', '}')}));
        my ($place, @places) = (0);
        for my $member (split /;/, $body) {
            $member =~ s/=.*//s;                  # a default value
            1 while $member =~ s/<[^<>]*>//;      # template arguments
            $member =~ s/\[[^\]]*\]//g;            # array sizes
            next if $member =~ /^\s*$/ || $member =~ /^\s*(?:static|using|enum|struct|class)\b/ ||
                    $member =~ /\)\s*(?:const\s*)?\{?\s*$/ && $member !~ /\(\s*\*/;
            my @names = $member =~ /\(\s*\*\s*(\w+)\s*\)/ ? ($1) : map { /(\w+)\s*$/ ? $1 : () } split /,/, $member;
            for my $n (@names) {
                push @places, $place if $n =~ /[fF]lags?$/;
                ++$place;
            }
        }
        $flagPlaces{$name} = \@places if @places;
    }
}

# Splits `text` at its commas outside brackets.
sub topLevel {
    my ($text) = @_;
    my ($depth, $cur, @parts) = (0, '');
    for my $c (split //, $text) {
        if ($c eq ',' && $depth == 0) { push @parts, $cur; $cur = ''; next; }
        $depth += $c =~ /[({[]/ ? 1 : $c =~ /[)}\]]/ ? -1 : 0;
        $cur .= $c;
    }
    push @parts, $cur;
    return @parts;
}

# Lists of flags that run over several lines, and the mail calls' read flags.
sub scanSpans {
    my ($code, $call, $report) = @_;
    for my $i (0 .. $#$code) {
        my $line = $code->[$i];
        # A table named for flags, a row's flag field holding a list, a
        # brace list a loop hands to a flag call: every entry is a flag.
        my @lists;
        push @lists, [$+[0], "keeps"] if $line =~ /$flagTable/;
        while ($line =~ /$flagField\{/g) { push @lists, [pos($line), "gives a row"]; }
        push @lists, [$-[2] + 1, "hands a flag call"]
            if $line =~ /for\s*\(\s*(?:const\s+)?(?:int|int16_t|int32_t|auto)&?\s+(\w+)\s*:\s*(\{)[^{}]*\}\s*\)\s*
                         (?:if\s*\([^()]*\)\s*)?(?:\{\s*)?$call\s*\(\s*\1\s*\)/x;
        for my $list (@lists) {
            my ($p, $verb) = @$list;
            for my $piece (@{bracketed($code, $i, $p, '{', '}')}) {
                my $stray = strayInList($piece->[1]);
                $report->($piece->[0] + 1, "$verb $stray") if defined $stray;
            }
        }
        # A table of rows of a struct with flag fields, the rows written
        # without field names: the fields in those places are flags.
        if ($line =~ /(?:\bconstexpr|\bconst|\bstatic)\s[^=;(]*?\b(?:std::array<\s*)?(\w+)\s*(?:,[^>]*>)?\s+\w+\s*(?:\[[^\]]*\]\s*)*=\s*\{/
            && $flagPlaces{$1}) {
            my $places = $flagPlaces{$1};
            my $pieces = bracketed($code, $i, $+[0], '{', '}');
            my $all = join('', map { $_->[1] } @$pieces);
            $all =~ s/^\s*\{(.*)\}\s*$/$1/s if $line =~ /std::array</;   # std::array's own braces
            my $at = $pieces->[0][0];
            for my $row (topLevel($all)) {
                my ($lead) = $row =~ /^(\s*)/;
                my $first = $at + ($lead =~ tr/\n//);
                $at += ($row =~ tr/\n//);
                next unless $row =~ /^\s*\{(.*)\}\s*$/s;
                my @fields = topLevel($1);
                next if @fields && $fields[0] =~ /^\s*\./;   # named fields: read above
                my $lineOf = $first;
                for my $k (0 .. $#fields) {
                    if (grep { $_ == $k } @$places) {
                        my $stray = strayInList($fields[$k]);
                        my ($lead) = $fields[$k] =~ /^(\s*)/;
                        $report->($lineOf + ($lead =~ tr/\n//) + 1, "gives a row $stray") if defined $stray;
                    }
                    $lineOf += ($fields[$k] =~ tr/\n//);
                }
            }
        }
        # The read flag of a mail, set when the player reads it.
        while ($line =~ /\b((?:Video|Text|Voice)Mail::\w+|MailAttachment::withFlag)\s*\(/g) {
            my ($name, $after) = ($1, pos($line));
            next unless exists $mailFlagArg{$name};
            my $args = join(' ', map { $_->[1] } @{bracketed($code, $i, $after, '(', ')')});
            my ($depth, $cur, @argList) = (0, '');
            for my $c (split //, $args) {
                if ($c eq ',' && $depth == 0) { push @argList, $cur; $cur = ''; next; }
                $depth += $c =~ /[({[]/ ? 1 : $c =~ /[)}\]]/ ? -1 : 0;
                $cur .= $c;
            }
            push @argList, $cur;
            my $flag = $argList[$mailFlagArg{$name}] // next;
            $flag =~ s/^\s+|\s+$//g;
            if ($flag =~ /^([1-9]\d*)$/) {
                $report->($i + 1, "passes the number $1 as the read flag of $name");
            } elsif ($flag =~ /^((?:k[A-Z]|(?!FLAG_)[A-Z][A-Z0-9]*_)\w*)$/) {
                $report->($i + 1, "passes $1, a constant outside the flag list, as the read flag of $name");
            }
        }
    }
}

if (@ARGV == 2 && $ARGV[0] eq '--selftest') {
    my $file = $ARGV[1];
    my ($raw, $code) = readLines($file);
    learnStructs($code);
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
    learnStructs($code);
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
