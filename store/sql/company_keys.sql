-- Natural keys of the tables that hold one row per key. Added only while the rows allow it:
-- an older company with duplicates keeps working and is told which key is missing.
CREATE UNIQUE INDEX IF NOT EXISTS `ux_percentage_accno` ON `percentage` (`accno`);
CREATE UNIQUE INDEX IF NOT EXISTS `ux_depts_deptid` ON `depts` (`deptid`);
