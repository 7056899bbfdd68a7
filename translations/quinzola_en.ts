<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="hu_HU">
<context>
    <name>BoardView</name>
    <message>
        <source>Te</source>
        <translation>You</translation>
    </message>
    <message>
        <source>Pontátlag:</source>
        <translation>Average: </translation>
    </message>
    <message>
        <source>Név: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Összes szerzett pont: </source>
        <translation>Total points: </translation>
    </message>
    <message>
        <source>Egyéni rekord: </source>
        <translation>Personal best: </translation>
    </message>
    <message>
        <source>Lejátszott játékok száma: </source>
        <translation>Games played: </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Golyós táblajáték: öt vagy több egyszínű golyó egy sorban eltűnik.</source>
        <translation>A board game of coloured balls: five or more of one colour in a row are removed.</translation>
    </message>
    <message>
        <source>Súgó: quinzola --help</source>
        <translation>Help: quinzola --help</translation>
    </message>
    <message>
        <source>váratlan argumentum: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>A(z) %1 fájl csak olvasható!

Az eredményjelző megjelenik, de amíg a fájl csak olvasható, a játék nem tud új eredményt menteni bele.</source>
        <translation>The file %1 is read-only!

The high-score table shows, but while the file is read-only the game cannot save a new record in it.</translation>
    </message>
    <message>
        <source>A játék bekerült az eredményeid közé, de a játékok története nem készülhet el itt: %1

%2

Amíg a játék fut, erről többet nem szólunk.</source>
        <translation>The game was added to your results, but the history of games cannot be made here: %1

%2

This will not be mentioned again while the game runs.</translation>
    </message>
    <message>
        <source>A fájlt a játék egy másik példánya (vagy más program) használja.</source>
        <translation>Another copy of the game (or another program) is using the file.</translation>
    </message>
    <message>
        <source>Ez nem közönséges fájl.</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <source>A fájl sérült: sokkal nagyobb, mint amekkora lehetne.</source>
        <translation>The file is damaged: it is far larger than it should be.</translation>
    </message>
    <message>
        <source>A fájl nem olvasható, ezért a játék nem írja felül.</source>
        <translation>The file could not be read, so the game will not overwrite it.</translation>
    </message>
    <message>
        <source>Ismeretlen hiba.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Betelt a lemez.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Elfogyott a lemezkvótád.</source>
        <translation>You have used up your disk quota.</translation>
    </message>
    <message>
        <source>Nincs jogod a fájl vagy a mappája írásához.</source>
        <translation>You do not have permission to write to the file or its folder.</translation>
    </message>
    <message>
        <source>A fájl csak olvasható lemezen van.</source>
        <translation>The file is on a read-only disk.</translation>
    </message>
    <message>
        <source>A fájl túl nagy.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>A fájl vagy a mappája nem létezik.</source>
        <translation>The file or its folder does not exist.</translation>
    </message>
    <message>
        <source>A fájlra mutató hivatkozások körbeérnek.</source>
        <translation>The links to the file form a loop.</translation>
    </message>
    <message>
        <source>Írási vagy olvasási hiba az eszközön.</source>
        <translation>The device reported a read or write error.</translation>
    </message>
    <message>
        <source>Nem sikerült írni vagy olvasni.</source>
        <translation>The file could not be written or read.</translation>
    </message>
    <message>
        <source>Hiba történt a(z) %1 fájl mentésekor!

%2

Az „Újra” gombbal ismét megpróbálhatod, a „Mégse” gombbal lemondasz erről a mentésről.</source>
        <translation>The file %1 could not be saved.

%2

Click “Retry” to try again, or “Cancel” to give up this save.</translation>
    </message>
    <message>
        <source>A(z) %1 fájl nem olvasható!

%2

%3</source>
        <translation>The file %1 cannot be read.

%2

%3</translation>
    </message>
    <message>
        <source>A mentés után a fájl nagyobb lenne, mint amekkorát a játék be tud olvasni.</source>
        <translation>Saving would make the file larger than the game can read back.</translation>
    </message>
    <message>
        <source>A fájlban már nem fér el több játékos.</source>
        <translation>The file cannot hold any more players.</translation>
    </message>
    <message>
        <source>A(z) %1 fájl csak olvasható!

A játékosok listája megjelenik, de amíg a fájl csak olvasható, a játék nem tud eredményt menteni bele, és nem hoz létre, nem töröl benne játékost.</source>
        <translation>The file %1 is read-only.

Your players are listed, but while the file stays read-only the game cannot save results to it, or add or delete players.</translation>
    </message>
</context>
<context>
    <name>HighScores</name>
    <message>
        <source>Legjobb eredmények</source>
        <translation>High scores</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Játék</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Új</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Kilépés</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Szabályok</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Játékosváltás</source>
        <translation>Change player</translation>
    </message>
    <message>
        <source>Legjobb eredmények</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Verzió</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Hang ki/be</source>
        <translation>Sound on/off</translation>
    </message>
    <message>
        <source>Pontszám megjelenés ki/be</source>
        <translation>Score display on/off</translation>
    </message>
    <message>
        <source>Beállítások</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Jelek a golyókon</source>
        <translation>Symbols on the balls</translation>
    </message>
    <message>
        <source>Gyors mozgás</source>
        <translation>Fast moves</translation>
    </message>
    <message>
        <source>Elérhető mezők</source>
        <translation>Reachable cells</translation>
    </message>
    <message>
        <source>Nagyítás az ablakkal</source>
        <translation>Scale with the window</translation>
    </message>
    <message>
        <source>Teljes képernyő</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Statisztika</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Fejlődésem</source>
        <translation>My progress</translation>
    </message>
    <message>
        <source>Mezők nevei a tábla szélén</source>
        <translation>Cell names on the board&apos;s edges</translation>
    </message>
</context>
<context>
    <name>MenuCommands</name>
    <message>
        <source>A Quinzola ezen változatában, az újrakezdéskor is, az éppen elért pontszámod bele lesz számolva az eddigi eredményeidbe, valóban újat kezdessz?</source>
        <translation>In this version of Quinzola, starting a new game also adds your current score to your results. Start a new game anyway?</translation>
    </message>
    <message>
        <source>A Quinzola ezen változatában, a kilépéskor is, az éppen elért pontszámod bele lesz számolva az eddigi eredményeidbe, tényleg ki akarsz lépni?</source>
        <translation>In this version of Quinzola, quitting also adds your current score to your results. Quit anyway?</translation>
    </message>
    <message>
        <source>A Quinzola ezen változatában, a játékosváltáskor is, az éppen elért pontszámod bele lesz számolva az eddigi eredményeidbe, tényleg meg akarod szakítatni ezt a játékot?</source>
        <translation>In this version of Quinzola, changing player also adds your current score to your results. End this game anyway?</translation>
    </message>
    <message>
        <source>Játék célja: minél több pontot összeszedni

Játék adatok: 9X9-es tábla, 7 színű golyók

A játék elején 5db golyót kapsz. Az egérrel
válassz ki egyet és tedd át egy üres mezőre.
Ez után a gép 3 golyót tesz még be. Pontot
kapsz, ha kigyűjtesz ötöt, vagy többet, egy
sorba, egy színből, vízszintesen, függőlegesen,
átlósan. Ebben az esetben nem kapsz 3 golyót.

Golyók által körbezárt területre nem lehet golyót
vinni!

Addig tart a játék, amíg be nem telik a táb-
la.</source>
        <translation>Goal: score as many points as you can.

The board has 9 × 9 squares, and the balls come in 7 colours.

You start with 5 balls. Click a ball to select it, then click
an empty square to move it there. After each move, 3 new
balls appear. Line up five or more balls of one colour
across, down or diagonally to remove them and score;
a move that scores brings no new balls.

A ball can only travel along a free path: it cannot reach
a square walled in by other balls.

The game ends when the board is full.</translation>
    </message>
    <message>
        <source>FIGYELMEZTETÉS!</source>
        <translation>WARNING!</translation>
    </message>
    <message>
        <source>Játékszabályok</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>Verzió</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Jelek a golyókon: sárga csillag, zöld gyűrű, kék álló vonal, lila ferde kereszt,
piros kereszt, világoskék fekvő vonal, bordó háromszög.</source>
        <translation>Symbols on the balls: yellow star, green ring, blue upright bar,
purple diagonal cross, red plus, light blue flat bar, burgundy triangle.</translation>
    </message>
    <message>
        <source>Billentyűzettel: a nyilak egy keretet mozgatnak a táblán, a szóköz vagy az Enter
kattint az alatta lévő mezőre; egy számjegy a keretet abba a sorba viszi, a Home és az End a sor végeire,
a Page Up és a Page Down az oszlopéira, a G és egy mező neve (például E5) arra a mezőre.
Az S bemondja a pontszámot, a legjobb eredményt és a következő golyókat,
a B a táblát, az R és a C a keret sorát és oszlopát, az L az épülő sorokat, az M azt, hová léphet a kijelölt golyó.
F1: szabályok, Ctrl+N: új játék, Ctrl+Q: kilépés, F10: menü, F11: teljes képernyő.</source>
        <translation>By keyboard: the arrow keys move a frame over the board, Space or Enter
clicks the square under it; a digit takes the frame to that row, Home and End to the row&apos;s ends,
Page Up and Page Down to the column&apos;s, G and a square&apos;s name (such as E5) to that square.
S tells the score, the best score and the next balls,
B the board, R and C the frame&apos;s row and column, L the rows being built, M where the selected ball can go.
F1: rules, Ctrl+N: new game, Ctrl+Q: quit, F10: menu, F11: full screen.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Igen</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nem</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Újra</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Mégse</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NewProfileDialog</name>
    <message>
        <source>Új játékos nem hozható létre: a(z) %1 fájlt a játék induláskor nem tudta használni, ezért amíg fut, nem ír bele.</source>
        <translation>No new player can be made: the game could not use the file %1 when it started, so it does not write to it while it runs.</translation>
    </message>
    <message>
        <source>Új játékos</source>
        <translation>New player</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Mégse</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Új játékos:</source>
        <translation>New player:</translation>
    </message>
</context>
<context>
    <name>ProfilesDialog</name>
    <message>
        <source>Minden elkezdett játékot játssz végig! Ha egy játék végigjátszása után ki akarsz lépni, akkor a játék menü kilépés menüpontját válaszd, és ne indíts új játékot. Ha nem így teszel, akkor az addig szerzett pontjaid is be lesznek számítva eddigi eredményeidbe! (Az elkezdett nullapontos játék is.)</source>
        <translation>Finish every game you start! To stop after a game, choose Quit from the Game menu instead of starting a new game. Otherwise the points you have scored so far are added to your results (even a game with no points counts as played).</translation>
    </message>
    <message>
        <source>Profilok</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Megnyit</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Új játékos</source>
        <translation>New player</translation>
    </message>
    <message>
        <source>Adatok:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Figyelmeztetés</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Kilépés</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Törlés</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Valóban törlöd a játékost és minden eredményét?</source>
        <translation>Delete this player and all their results?</translation>
    </message>
    <message>
        <source>TÖRLÉS MEGERŐSÍTÉSE</source>
        <translation>CONFIRM DELETION</translation>
    </message>
    <message>
        <source>Név: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Pont: </source>
        <translation>Points: </translation>
    </message>
    <message>
        <source>Lejátszott játékok: </source>
        <translation>Games played: </translation>
    </message>
    <message>
        <source>Egyéni rekord: </source>
        <translation>Personal best: </translation>
    </message>
    <message>
        <source>Átlag: </source>
        <translation>Average: </translation>
    </message>
    <message>
        <source>Játékosok</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Adatok</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Játékok (%1)</source>
        <translation>Games (%1)</translation>
    </message>
    <message>
        <source>Pontszám</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Rekord: %1</source>
        <translation>Record: %1</translation>
    </message>
    <message>
        <source>Átlag</source>
        <translation>Running average</translation>
    </message>
    <message>
        <source>Eltüntetett sorok hossz szerint</source>
        <translation>Lines removed, by length</translation>
    </message>
    <message>
        <source>%1 golyós</source>
        <translation>%1 balls</translation>
    </message>
    <message>
        <source>Fejlődésem</source>
        <translation>My progress</translation>
    </message>
    <message>
        <source>Még nincs befejezett játékod. Amint végigjátszol egyet, itt láthatod, hogyan fejlődsz.</source>
        <translation>You have not finished a game yet. Once you have, this is where you will see your progress.</translation>
    </message>
    <message>
        <source>%1 játék, átlag %2, az utolsó %3 játék átlaga %4, rekord %5.</source>
        <translation>%1 games, average %2, average of the last %3 games %4, record %5.</translation>
    </message>
    <message>
        <source>%1 golyós: %2</source>
        <translation>%1 balls: %2</translation>
    </message>
    <message>
        <source>Az utolsó játékok pontszámai: %1.</source>
        <translation>Scores of the latest games: %1.</translation>
    </message>
    <message>
        <source>Eltüntetett sorok: %1.</source>
        <translation>Lines removed: %1.</translation>
    </message>
    <message>
        <source>Bezárás</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RecordDialog</name>
    <message>
        <source>Felkerültél az erdményjelzőre!</source>
        <translation>You made the high-score table!</translation>
    </message>
    <message>
        <source>Írd be a neved:</source>
        <translation>Enter your name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>sárga</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>zöld</source>
        <translation>green</translation>
    </message>
    <message>
        <source>kék</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>lila</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>piros</source>
        <translation>red</translation>
    </message>
    <message>
        <source>világoskék</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>bordó</source>
        <translation>burgundy</translation>
    </message>
    <message>
        <source>Tábla</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>%1. sor</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>Játéktér</source>
        <translation>Game area</translation>
    </message>
    <message>
        <source>Legjobb eredmény: %1</source>
        <translation>Best score: %1</translation>
    </message>
    <message>
        <source>Bal oldali sáv: %1, %2 pont</source>
        <translation>Left bar: %1, %2 points</translation>
    </message>
    <message>
        <source>Jobb oldali sáv: te, %1 pont</source>
        <translation>Right bar: you, %1 points</translation>
    </message>
    <message>
        <source>, nincs bejelölve</source>
        <translation>, not checked</translation>
    </message>
    <message>
        <source>%1 menü</source>
        <translation>%1 menu</translation>
    </message>
    <message>
        <source>Következő golyók: %1</source>
        <translation>Next balls: %1</translation>
    </message>
    <message>
        <source>Pontszám: %1</source>
        <translation>Score: %1</translation>
    </message>
    <message>
        <source>Vége a játéknak, %1 pont.</source>
        <translation>Game over, %1 points.</translation>
    </message>
    <message>
        <source>Felkerült az eredményjelzőre.</source>
        <translation>It made the high-score table.</translation>
    </message>
    <message>
        <source>Nem került fel az eredményjelzőre.</source>
        <translation>It did not make the high-score table.</translation>
    </message>
    <message>
        <source>Oda nem vezet út.</source>
        <translation>No path leads there.</translation>
    </message>
    <message numerus="yes">
        <source>%n üres</source>
        <translation>
            <numerusform>%n empty</numerusform>
            <numerusform>%n empty</numerusform>
        </translation>
    </message>
    <message>
        <source>Új játék.</source>
        <translation>New game.</translation>
    </message>
    <message>
        <source>Hang bekapcsolva.</source>
        <translation>Sound on.</translation>
    </message>
    <message>
        <source>Hang kikapcsolva.</source>
        <translation>Sound off.</translation>
    </message>
    <message>
        <source>most be</source>
        <translation>now on</translation>
    </message>
    <message>
        <source>most ki</source>
        <translation>now off</translation>
    </message>
    <message>
        <source>Új játék: Ctrl+N.</source>
        <translation>New game: Ctrl+N.</translation>
    </message>
    <message>
        <source>Üres mező. Előbb válassz ki egy golyót.</source>
        <translation>An empty cell. Choose a ball first.</translation>
    </message>
    <message>
        <source>%1 oszlop</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>üres %1</source>
        <translation>empty %1</translation>
    </message>
    <message>
        <source>%1, kijelölve</source>
        <translation>%1, selected</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1 %2 eltűnt, %3, %4 pont.</source>
        <translation>%1 %2 removed, %3, %4 points.</translation>
    </message>
    <message>
        <source>Kiválasztva: %1.</source>
        <translation>Selected: %1.</translation>
    </message>
    <message>
        <source>Új: %1.</source>
        <translation>New: %1.</translation>
    </message>
    <message>
        <source>%1 %2 (szabad: %3)</source>
        <translation>%1 %2 (free: %3)</translation>
    </message>
    <message>
        <source>Nincs három egy sorban.</source>
        <translation>No three in a row.</translation>
    </message>
    <message>
        <source>Nincs kijelölt golyó.</source>
        <translation>No ball is selected.</translation>
    </message>
    <message>
        <source>Nem léphet sehová.</source>
        <translation>It cannot move.</translation>
    </message>
    <message>
        <source>Bárhová léphet.</source>
        <translation>It can go anywhere.</translation>
    </message>
    <message>
        <source>Bárhová, kivéve: %1.</source>
        <translation>Anywhere but %1.</translation>
    </message>
    <message>
        <source>Ide léphet: %1.</source>
        <translation>It can go to %1.</translation>
    </message>
    <message>
        <source>Melyik mező?</source>
        <translation>Which cell?</translation>
    </message>
    <message>
        <source>%1, %2: %3 %4 %5.</source>
        <comment>the score, the best score: the next balls</comment>
        <translation>%1, %2: %3 %4 %5.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>A játékosok listája üres lesz, és amíg a játék fut, nem ír ebbe a fájlba: nem hoz létre, nem töröl játékost, és nem ment eredményt.</source>
        <translation>The player list will be empty. While the game runs, it will not write to this file: it will not add or delete players or save results.</translation>
    </message>
    <message>
        <source>A játék az alapértelmezett eredményjelzőt mutatja, és amíg fut, nem írja felül ezt a fájlt.</source>
        <translation>The game shows the default high-score table and will not overwrite this file while it runs.</translation>
    </message>
    <message>
        <source>Hiba történt egy bitkép betöltésekor!</source>
        <translation>A picture could not be loaded.</translation>
    </message>
    <message>
        <source>Hiba történt az &apos;ablak&apos; inicializálásakor!</source>
        <translation>The game window could not be created.</translation>
    </message>
</context>
<context>
    <name>StoredNames</name>
    <message>
        <source>&lt;üres&gt;</source>
        <translation>&lt;empty&gt;</translation>
    </message>
    <message>
        <source>Senki</source>
        <translation>Nobody</translation>
    </message>
</context>
</TS>
