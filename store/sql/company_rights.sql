-- The operators' rights, one row per operator. Made only with a new company (or one of a
-- release that never had them): made empty anywhere else it would free every operator.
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
