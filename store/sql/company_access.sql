-- Operator tables read through the company connection, and the two-digit account list.
CREATE TABLE IF NOT EXISTS `Login` (
  `USERNAME` varchar(30) DEFAULT NULL,
  `User` varchar(30) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
CREATE TABLE IF NOT EXISTS `usersComp` (
  `Name` varchar(30) DEFAULT NULL,
  `Company` varchar(100) DEFAULT NULL,
  `PathComp` varchar(100) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
CREATE TABLE IF NOT EXISTS `Portfolio` (
  `Profile` varchar(100) DEFAULT NULL,
  `Name` varchar(100) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
CREATE VIEW IF NOT EXISTS `NewAccList` AS SELECT `ano` AS `ANo`, `aname`, `acclevel` FROM `acclist`;
-- Entry buffers are kept apart per operator: the owner of each composed line.
ALTER TABLE `tempentity` ADD COLUMN IF NOT EXISTS `opname` varchar(30) DEFAULT NULL;
ALTER TABLE `tempentity2` ADD COLUMN IF NOT EXISTS `opname` varchar(30) DEFAULT NULL;
CREATE INDEX IF NOT EXISTS `ix_tempentity_opname` ON `tempentity` (`opname`);
CREATE INDEX IF NOT EXISTS `ix_tempentity2_opname` ON `tempentity2` (`opname`);
-- The company's entries lock: every transaction that writes entries first raises this counter,
-- so workstations (and the nodes of a cluster) never interleave their checks and writes.
CREATE TABLE IF NOT EXISTS `entrylock` (
  `id` int NOT NULL,
  `v` bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
INSERT IGNORE INTO `entrylock` (`id`, `v`) VALUES (1, 0);
-- A loaded or searched entry belongs to the screen that loaded it, not only to its operator.
ALTER TABLE `tempentity2` ADD COLUMN IF NOT EXISTS `owner` varchar(40) DEFAULT NULL;
CREATE INDEX IF NOT EXISTS `ix_tempentity2_owner` ON `tempentity2` (`owner`);
-- The lock date: no ledger line dated on or before it is written, changed or removed.
CREATE TABLE IF NOT EXISTS `periodlock` (
  `id` int NOT NULL,
  `through` date DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
