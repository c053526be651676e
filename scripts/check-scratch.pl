# The reading of scripts/check-scratch: the game's sources (the files named on the command line,
# relative to the tree) into functions, their scratch reads and writes and their calls; then the
# readers that nothing calls, held to the settled list. See scripts/check-scratch.
use strict;
use warnings;

my ($mode, $list_file, @files) = @ARGV;
my $parens; $parens = qr/\((?:[^()]++|(??{$parens}))*\)/;

# Every function: "file:name" => { events => [[position, scratch, r|w]], calls => [[position,
# name]], file, name, line => { scratch => first line } }. Overloads of one name in a file are one.
my %fn;
my %by_name;   # name => [ "file:name", ... ]

# The number of top-level arguments in a bracketed list's inside.
sub argument_count {
  my ($inside) = @_;
  return 0 if $inside =~ /^\s*(?:void)?\s*$/;
  1 while $inside =~ s/\([^()]*\)|\{[^{}]*\}|\[[^\[\]]*\]|<[^<>()]*>/ /g;
  my $commas = () = $inside =~ /,/g;
  return $commas + 1;
}

my %declared;   # names a header declares or defines: only those can be called from another file
my %known;      # names of the game's functions
my %read;       # file => [text without comments and literals, functions]
for my $file (@files) {
  open(my $in, "<", $file) or die "$file: $!";
  local $/;
  my $text = <$in>;
  close $in;
  # Comments and literals say nothing about the values.
  $text =~ s{//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'}{my $m = $&; $m =~ s/[^\n]/ /g; $m}gse;
  if ($file =~ /\.h$/) {
    while ($text =~ /\b([A-Za-z_]\w*)\s*\(/g) { $declared{$1} = 1; }
  }
  # Function bodies: a brace whose head ends in a parameter list (and qualifiers), opened outside
  # every other function; namespaces, classes and data initialisers are no function.
  my (@functions, @stack);
  while ($text =~ /([{}])/g) {
    my $at = pos($text) - 1;
    if ($1 eq "{") {
      my $in_function = grep { $_->[1] } @stack;
      my $kind = 0;
      if (!$in_function) {
        my $from = 0;
        for my $ch (";", "{", "}") { my $i = rindex($text, $ch, $at - 1); $from = $i + 1 if $i + 1 > $from; }
        my $head = substr($text, $from, $at - $from);
        if ($head !~ /\b(?:namespace|struct|class|enum|union)\b|extern\s*$|=\s*$/ &&
            $head =~ /\)\s*(?:const|noexcept|override|final|mutable|->\s*[\w:<>&*\s]+|\s)*$/ &&
            $head =~ /([A-Za-z_~][\w:~]*)\s*($parens)/) {
          my ($name, $list) = ($1, $2);
          $name =~ s/.*:://;
          my $inside = substr($list, 1, -1);
          my $most = argument_count($inside);
          1 while $inside =~ s/\([^()]*\)|\{[^{}]*\}|\[[^\[\]]*\]|<[^<>()]*>/ /g;
          my $defaults = () = $inside =~ /=/g;
          $kind = [$name, $head, $most - $defaults, $most];
          $known{$name} = 1;
        }
      }
      push @stack, [$at, $kind];
    } else {
      my $open = pop @stack;
      push @functions, [$open->[1][0], $open->[0], $at, $open->[1][1], 0, $open->[1][2], $open->[1][3]] if $open && $open->[1];
    }
  }
  $read{$file} = [$text, \@functions];
}
my $known_names = join("|", map { quotemeta } sort { length($b) <=> length($a) } keys %known);
my $known_call = qr/(?<![\w.])(?<!->)($known_names)\b\s*(?=\(|,|\))/;

for my $file (@files) {
  my ($text, $functions_ref) = @{$read{$file}};
  my @functions = @$functions_ref;
  my @line_starts = (0);
  while ($text =~ /\n/g) { push @line_starts, pos($text); }
  my $line_of = sub {
    my ($p) = @_;
    my ($lo, $hi) = (0, $#line_starts);
    while ($lo < $hi) { my $mid = int(($lo + $hi + 1) / 2); if ($line_starts[$mid] <= $p) { $lo = $mid; } else { $hi = $mid - 1; } }
    return $lo + 1;
  };
  # Tables of steps: a data initialiser outside the functions ("kSteps[] = {{state, step}, ...}");
  # where a function names the table, it runs the steps the table names.
  my %table;
  {
    my @inside = map { [$_->[1], $_->[2]] } @functions;
    while ($text =~ /\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*=\s*\{/g) {
      my ($name, $open) = ($1, $+[0] - 1);
      next if grep { $open > $_->[0] && $open < $_->[1] } @inside;
      my ($depth, $i) = (0, $open);
      for (; $i < length($text); ++$i) {
        my $c = substr($text, $i, 1);
        ++$depth if $c eq "{";
        last if $c eq "}" && --$depth == 0;
      }
      my $list = substr($text, $open, $i - $open + 1);
      $table{$name} = [$list =~ /\b([A-Za-z_]\w*)\b(?!\s*[(:])/g];
    }
  }
  my $tables = join("|", map { quotemeta } sort keys %table);
  # Accessors: a function of this file whose body only returns a reference to a scratch value;
  # a call of one is an access.
  my %accessor;
  for my $f (@functions) {
    my ($name, $from, $to, $head) = @$f;
    my $body = substr($text, $from + 1, $to - $from - 1);
    next unless $body =~ /^\s*return\s+(?:global_number|global|global_cell_value)\s*\(\s*\w+\s*,\s*global_(?:value|cell)::(scratch_\w+)\s*\)\s*;\s*$/;
    my $scratch = $1;
    next unless $head =~ /&/;
    $accessor{$name} = $scratch;
    $f->[4] = 1;
  }
  my $accessors = join("|", map { quotemeta } sort keys %accessor);
  # The end of the statement that holds position p: the first ; outside brackets opened after p.
  my $statement_end = sub {
    my ($p) = @_;
    my $depth = 0;
    for (my $i = $p; $i < length($text); ++$i) {
      my $c = substr($text, $i, 1);
      if ($c eq "(" || $c eq "[" || $c eq "{") { ++$depth; next; }
      if ($c eq ")" || $c eq "]" || $c eq "}") { return $i if --$depth < 0; next; }
      return $i if $c eq ";" && $depth == 0;
    }
    return length($text);
  };
  # What an access is by what stands round it: a write, a read and a write, or a read.
  my $use_of = sub {
    my ($before, $rest) = @_;
    return "rw" if $before =~ /(?:\+\+|--)\s*$/;
    return "rw" if $rest =~ /^\s*(?:[-+*\/%|&^]=|\+\+|--)/;
    return "w" if $rest =~ /^\s*=(?!=)/;
    return "w" if $rest =~ /^\s*\.\s*(?:set_string|set_number|set_double|set|assign|clear)\s*\(/;
    return "r";
  };
  # Overloads of a name in one file are told apart by how many arguments they take.
  my %takes_counts;
  $takes_counts{$_->[0]}{$_->[6]} = 1 for grep { !$_->[4] } @functions;
  for my $f (@functions) {
    my ($name, $from, $to, $head, $is_accessor, $least, $most) = @$f;
    next if $is_accessor;
    my $key = keys %{$takes_counts{$name}} > 1 ? "$file:$name($most)" : "$file:$name";
    if (!$fn{$key}) {
      $fn{$key} = { events => [], calls => [], file => $file, name => $name, line => {}, arities => [] };
      push @{$by_name{$name}}, $key;
    }
    my $entry = $fn{$key};
    push @{$entry->{arities}}, [$least, $most];
    my $body = substr($text, $from, $to - $from + 1);
    my $add = sub {
      my ($p, $scratch, $use, $end) = @_;
      push @{$entry->{events}}, [$p, $scratch, "r"] if $use =~ /r/;
      push @{$entry->{events}}, [$end, $scratch, "w"] if $use =~ /w/;
      $entry->{line}{$scratch} //= $line_of->($p);
    };
    my (%alias, @accesses);
    while ($body =~ /(?<![\w.>])(?:global_number|global|global_cell_value)\s*\(\s*\w+\s*,\s*global_(?:value|cell)::(scratch_\w+)\s*\)|\.\s*global\s*\(\s*global_value::(scratch_\w+)\s*\)|(set_global_variant_number)\s*\(\s*\w+\s*,\s*global_cell::(scratch_\w+)/g) {
      push @accesses, [$-[0], $+[0], $1 // $2 // $4, $3 // ""];
    }
    if ($accessors ne "") {
      while ($body =~ /(?<![\w.>:])($accessors)\s*\(\s*\w*\s*\)/g) { push @accesses, [$-[0], $+[0], $accessor{$1}, ""]; }
    }
    for my $a (@accesses) {
      my ($p, $e, $scratch, $setter) = @$a;
      my $end = $statement_end->($from + $e);
      my $before = substr($body, $p > 200 ? $p - 200 : 0, $p > 200 ? 200 : $p);
      if ($setter ne "") { $add->($from + $p, $scratch, "w", $end); next; }
      if ($before =~ /(?:double|float|Value|std::string|auto)\s*&\s*(\w+)\s*=\s*$/) {
        $alias{$1} = [$scratch, $end];
        next;
      }
      $add->($from + $p, $scratch, $use_of->($before, substr($body, $e, 40)), $end);
    }
    # A scratch name in a braced list, not in a call: a reset list, each value set.
    while ($body =~ /\{[^{}()]*\bglobal_(?:value|cell)::(scratch_\w+)[^{}()]*\}/g) {
      my ($p, $scratch) = ($from + $-[0], $1);
      $add->($p, $scratch, "w", $statement_end->($p));
    }
    for my $alias_name (keys %alias) {
      my ($scratch, $bound) = @{$alias{$alias_name}};
      my $offset = $bound - $from;
      my $tail = substr($body, $offset);
      while ($tail =~ /(?<![\w.>:])\Q$alias_name\E\b(?!\s*::)/g) {
        my ($p, $e) = ($offset + $-[0], $offset + $+[0]);
        $add->($from + $p, $scratch, $use_of->(substr($body, $p > 8 ? $p - 8 : 0, $p > 8 ? 8 : $p), substr($body, $e, 40)),
               $statement_end->($from + $e));
      }
    }
    # Calls: a name followed by its arguments, or a bare name passed as an argument (a group handed
    # to a runner). Members of other objects are not followed.
    while ($body =~ /$known_call/g) {
      my ($p, $callee) = ($from + $-[0], $1);
      next if $callee eq $name;
      my $after = substr($body, $+[0], 1);
      next if $after eq "}";
      next if $after ne "(" && substr($body, $-[0] - 1 >= 0 ? $-[0] - 1 : 0, 1) !~ /[(,\s]/;
      # A function handed on by name is a group, called with the frame alone.
      my $arguments = 1;
      if ($after eq "(") {
        $arguments = substr($body, $+[0], 600) =~ /^($parens)/ ? argument_count(substr($1, 1, -1)) : -1;
      }
      push @{$entry->{calls}}, [$p, $callee, $arguments, $after ne "("];
    }
    if ($tables ne "") {
      while ($body =~ /(?<![\w.>:])($tables)\b(?!\s*\()/g) {
        my $p = $from + $-[0];
        push @{$entry->{calls}}, [$p, $_, -1, 0, 1] for @{$table{$1}};
      }
    }
  }
}

# A call names the function of its own file, or else the only function of that name that a header
# declares and that takes as many arguments.
my %resolved;   # "caller" => [[position, "callee"]]
# (Defaults often stand in the declaration alone, so fewer arguments fit too; a group handed on
# by name takes the frame alone.)
my $takes = sub {
  my ($key, $n, $handed) = @_;
  return 1 if $n < 0;
  return scalar grep { $handed ? $_->[1] == 1 : $n <= $_->[1] } @{$fn{$key}{arities}};
};
my $fits_exactly = sub {
  my ($key, $n, $handed) = @_;
  return 1 if $n < 0;
  return scalar grep { $handed ? $_->[1] == 1 : $n >= $_->[0] && $n <= $_->[1] } @{$fn{$key}{arities}};
};
for my $key (keys %fn) {
  my $file = $fn{$key}{file};
  for my $c (@{$fn{$key}{calls}}) {
    my ($p, $name, $n, $handed, $own_file) = @$c;
    my @near = grep { $fn{$_}{file} eq $file } @{$by_name{$name} // []};
    @near = grep { $fits_exactly->($_, $n, $handed) } @near if @near > 1;
    my @fits = $declared{$name} && !$own_file ? grep { $takes->($_, $n, $handed) } @{$by_name{$name} // []} : ();
    my $target = @near ? (@near == 1 ? $near[0] : undef) : (@fits == 1 ? $fits[0] : undef);
    next if !defined $target || $target eq $key;
    push @{$resolved{$key}}, [$p, $target];
  }
}

# What each function does to each scratch value, its calls included, until nothing changes:
# summary{fn}{scratch} = [first use r|w, writes 0|1, where the first read stands].
my %summary;
my %merged;   # "file:name" => its events with those of its calls, in order: [position, scratch, r|w, callee]
my $summarise = sub {
  my ($key) = @_;
  my @events = @{$fn{$key}{events}};
  for my $c (@{$resolved{$key} // []}) {
    my ($p, $target) = @$c;
    my $near = $fn{$target}{file} eq $fn{$key}{file};
    for my $scratch (keys %{$summary{$target} // {}}) {
      my ($first, $writes) = @{$summary{$target}{$scratch}};
      # A read passes to callers in its own file; a caller elsewhere that does not write the value
      # first leaves the function a reader of its own.
      push @events, [$p, $scratch, "r", $target] if $first eq "r" && $near;
      push @events, [$p + 0.5, $scratch, "w", $target] if $writes;
    }
  }
  my %s;
  @events = sort { $a->[0] <=> $b->[0] || $a->[2] cmp $b->[2] } @events;
  $merged{$key} = \@events;
  for my $ev (@events) {
    my ($p, $scratch, $use, $via) = @$ev;
    if (!$s{$scratch}) { $s{$scratch} = [$use, 0, $p, $via, undef]; }
    $s{$scratch}[1] = 1 if $use eq "w";
    $s{$scratch}[4] //= $p if $use eq "w";
  }
  return \%s;
};
my %call_sites;   # "callee" => [["caller", position]]
for my $key (keys %resolved) {
  for my $c (@{$resolved{$key}}) { push @{$call_sites{$c->[1]}}, [$key, $c->[0]]; }
}
# Each function again whenever one it calls changes.
my @work = sort keys %fn;
my %queued = map { $_ => 1 } @work;
while (@work) {
  my $key = shift @work;
  delete $queued{$key};
  my $s = $summarise->($key);
  my $old = $summary{$key} // {};
  my $same = keys(%$s) == keys(%$old);
  if ($same) {
    for my $scratch (keys %$s) {
      $same = 0, last if !$old->{$scratch} || $old->{$scratch}[0] ne $s->{$scratch}[0] || $old->{$scratch}[1] != $s->{$scratch}[1];
    }
  }
  $summary{$key} = $s;
  next if $same;
  for my $c (@{$call_sites{$key} // []}) {
    next if $queued{$c->[0]}++;
    push @work, $c->[0];
  }
}

# The readers: functions that read a scratch value before writing it, their calls included, whose
# callers do not all hand them the value. A caller hands it on when it writes it before the call
# itself, or through a function of its own file or of the reader's, or through any function when
# it stands in the reader's file (a group calling a function group, then its own step), or when
# its own callers hand it on in turn. A value that only a group of another file left, the caller running both in turn, is
# another group's: the reader is listed, as is one that no function calls (a root group, a step
# run from a table).
my %readers;   # scratch => { "file:name" => 1 }
my %writers;   # scratch => { "file:name" => 1 }
my %handed;    # "scratch file:name" => 1 handed on, 0 not, -1 being worked out
my $hands_on;
$hands_on = sub {
  my ($key, $scratch, $reader) = @_;
  my $memo = "$scratch $key";
  return $handed{$memo} == 1 if exists $handed{$memo};
  $handed{$memo} = -1;
  my @calls = @{$call_sites{$key} // []};
  my $ok = @calls > 0;
  for my $c (@calls) {
    my ($caller, $p) = @$c;
    my $wrote = 0;
    for my $ev (@{$merged{$caller}}) {
      last if $ev->[0] >= $p;
      next unless $ev->[1] eq $scratch && $ev->[2] eq "w";
      my $via = $ev->[3];
      $wrote = 1 if !defined $via || $fn{$caller}{file} eq $fn{$reader}{file} || $fn{$via}{file} eq $fn{$caller}{file} ||
                    $fn{$via}{file} eq $fn{$reader}{file};
    }
    $ok = 0, last unless $wrote || $hands_on->($caller, $scratch, $reader);
  }
  $handed{$memo} = $ok ? 1 : 0;
  return $ok;
};
for my $key (keys %fn) {
  for my $ev (@{$fn{$key}{events}}) { $writers{$ev->[1]}{$key} = 1 if $ev->[2] eq "w"; }
}
for my $key (sort keys %fn) {
  for my $scratch (sort keys %{$summary{$key} // {}}) {
    # A read through a function of the same file is that function's, listed there if at all.
    next unless $summary{$key}{$scratch}[0] eq "r" && !defined $summary{$key}{$scratch}[3];
    %handed = ();
    $readers{$scratch}{$key} = 1 unless $hands_on->($key, $scratch, $key);
  }
}

# The settled list: "scratch reader <- writer writer ... | why", one reader a line; "-" for a
# reader that relies on no writer (it reads what it left itself in an earlier pass).
my %settled;
my $failed = 0;
if (open(my $in, "<", $list_file)) {
  my $n = 0;
  while (my $l = <$in>) {
    ++$n;
    next if $l =~ /^\s*(?:#|$)/;
    if ($l !~ /^\s*(scratch_\w+)\s+(\S+)\s*<-\s*([^|]*?)\s*\|\s*\S/) {
      print "scripts/check-scratch.list:$n: not \"scratch reader <- writers | why\"\n";
      $failed = 1;
      next;
    }
    $settled{$1}{$2} = [[split(" ", $3)], $n];
  }
  close $in;
}
my $where = sub {
  my ($key, $scratch) = @_;
  my ($first, $writes, $p, $via) = @{$summary{$key}{$scratch}};
  my $line = $fn{$key}{line}{$scratch};
  return defined $via ? "$key (through $via)" : "$fn{$key}{file}:" . ($line // "?") . ": $fn{$key}{name}";
};
if ($mode =~ /^writers=(.*)/) {
  print "$_\n" for sort keys %{$writers{$1} // {}};
  exit 0;
}
# The writers of a value: those of the reader's own file by name, the others by number.
my $written_by = sub {
  my ($scratch, $reader) = @_;
  my @w = grep { $_ ne $reader } sort keys %{$writers{$scratch} // {}};
  return "no function" unless @w;
  return join(" ", @w) if @w <= 6;
  my @near = grep { $fn{$_}{file} eq $fn{$reader}{file} } @w;
  return (@near ? join(" ", @near) . " and " : "") . (@w - @near) . " functions elsewhere " .
         "(scripts/check-scratch --writers $scratch)";
};
for my $scratch (sort keys %readers) {
  for my $reader (sort keys %{$readers{$scratch}}) {
    if ($mode eq "list") {
      print "$scratch $reader <- ? | " . $where->($reader, $scratch) . "; written by " . $written_by->($scratch, $reader) . "\n";
      next;
    }
    next if $settled{$scratch}{$reader};
    print $where->($reader, $scratch) . " reads $scratch before writing it, and scripts/check-scratch.list does not " .
          "say whose write it relies on; written by " . $written_by->($scratch, $reader) . "\n";
    $failed = 1;
  }
}
exit 0 if $mode eq "list";
for my $scratch (sort keys %settled) {
  for my $reader (sort keys %{$settled{$scratch}}) {
    my ($named, $n) = @{$settled{$scratch}{$reader}};
    if (!$readers{$scratch}{$reader}) {
      print "scripts/check-scratch.list:$n: $reader no longer reads $scratch first: drop the line\n";
      $failed = 1;
    }
    for my $w (@$named) {
      next if $w eq "-" || $writers{$scratch}{$w};
      print "scripts/check-scratch.list:$n: $w no longer writes $scratch, which $reader reads\n";
      $failed = 1;
    }
  }
}
exit $failed;
