-- Operator tables read through the company connection, and the two-digit account list.
CREATE TABLE IF NOT EXISTS `Login` (
  `USERNAME` varchar(30) DEFAULT NULL,
  `User` varchar(30) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
CREATE TABLE IF NOT EXISTS `Rights` (
  `Name` varchar(30) NOT NULL,
  `M1` tinyint(1) NOT NULL DEFAULT 0, `M2` tinyint(1) NOT NULL DEFAULT 0,
  `M3` tinyint(1) NOT NULL DEFAULT 0, `M4` tinyint(1) NOT NULL DEFAULT 0,
  `M5` tinyint(1) NOT NULL DEFAULT 0, `M6` tinyint(1) NOT NULL DEFAULT 0,
  `M7` tinyint(1) NOT NULL DEFAULT 0, `M8` tinyint(1) NOT NULL DEFAULT 0,
  `M9` tinyint(1) NOT NULL DEFAULT 0, `M10` tinyint(1) NOT NULL DEFAULT 0,
  `M11` tinyint(1) NOT NULL DEFAULT 0, `M12` tinyint(1) NOT NULL DEFAULT 0,
  `M13` tinyint(1) NOT NULL DEFAULT 0, `M14` tinyint(1) NOT NULL DEFAULT 0,
  `M15` tinyint(1) NOT NULL DEFAULT 0, `M16` tinyint(1) NOT NULL DEFAULT 0,
  `M17` tinyint(1) NOT NULL DEFAULT 0, `M18` tinyint(1) NOT NULL DEFAULT 0,
  `M19` tinyint(1) NOT NULL DEFAULT 0, `M20` tinyint(1) NOT NULL DEFAULT 0,
  `M21` tinyint(1) NOT NULL DEFAULT 0, `M22` tinyint(1) NOT NULL DEFAULT 0,
  `M23` tinyint(1) NOT NULL DEFAULT 0, `M24` tinyint(1) NOT NULL DEFAULT 0,
  `M25` tinyint(1) NOT NULL DEFAULT 0, `M26` tinyint(1) NOT NULL DEFAULT 0,
  `M27` tinyint(1) NOT NULL DEFAULT 0, `M28` tinyint(1) NOT NULL DEFAULT 0,
  `M29` tinyint(1) NOT NULL DEFAULT 0, `M30` tinyint(1) NOT NULL DEFAULT 0,
  `M31` tinyint(1) NOT NULL DEFAULT 0, `M32` tinyint(1) NOT NULL DEFAULT 0,
  `M36` tinyint(1) NOT NULL DEFAULT 0, `M37` tinyint(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (`Name`)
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
