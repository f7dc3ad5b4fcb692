-- Tables of a company database. Every statement creates its table only when it is missing,
-- so running the script again on an existing company changes nothing.
--
-- analysis: second copy of every registered ledger line
CREATE TABLE IF Not Exists `analysis` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `Entityno` int(11) DEFAULT NULL,
  `mon` varchar(2) DEFAULT NULL,
  `yr` varchar(4) DEFAULT NULL,
  `xdate` date DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `description` varchar(120) DEFAULT NULL,
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- acctypes: account types
CREATE TABLE IF Not Exists acctypes (
  sn INT NOT NULL AUTO_INCREMENT,
  id INT NOT NULL,
  name VARCHAR(20) NULL,
  PRIMARY KEY (sn)
) ENGINE=InnoDB ROW_FORMAT=DEFAULT;
-- arbahkhasaer: lines of the profit and loss account
CREATE TABLE IF Not Exists `arbahkhasaer` (
  `sn` int(11) DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(50) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `flg` varchar(1) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- asset: the asset register
CREATE TABLE IF Not Exists `asset` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `name` varchar(100) NOT NULL,
  `accno` varchar(25) NOT NULL,
  `xdate` date DEFAULT NULL,
  `qty` decimal(18,3) DEFAULT '1.000',
  `uprice` decimal(18,3) NOT NULL DEFAULT '0.000',
  `total` decimal(18,3) DEFAULT NULL,
  `Previnterset` decimal(18,3) DEFAULT '0.000',
  `nesba` decimal(18,3) DEFAULT NULL,
  `DeptNo` int(11) DEFAULT NULL,
  `owner` varchar(35) DEFAULT NULL,
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- balancesheet: third copy of registered lines, source of the trial balance for a period
CREATE TABLE IF Not Exists `balancesheet` (
  `sn` int(11) DEFAULT NULL,
  `Entityno` int(11) DEFAULT NULL,
  `mon` varchar(2) DEFAULT NULL,
  `yr` varchar(4) DEFAULT NULL,
  `xdate` date DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `description` varchar(120) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- AccList: the chart of accounts
CREATE TABLE IF Not Exists `AccList` (
  `ano` varchar(25) NOT NULL,
  `aname` varchar(75) DEFAULT NULL,
  `accEname` varchar(45) DEFAULT NULL,
  `xcurr` varchar(3) DEFAULT NULL,
  `acctype` int(2) unsigned DEFAULT '0',
  `acclevel` int(10) unsigned DEFAULT NULL,
  `ParentID` int(11) DEFAULT NULL,
  PRIMARY KEY (`ano`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- daeen: accounts on the credit side of each final statement
CREATE TABLE IF Not Exists `daeen` (
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(75) DEFAULT NULL,
  `Rep` varchar(20) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- depts: departments owning assets
CREATE TABLE IF Not Exists `depts` (
  `deptid` int(11) NOT NULL,
  `deptname` varchar(50) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- details: the ledger
CREATE TABLE IF Not Exists `details` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `docxtype` varchar(5) NOT NULL,
  `docxprefix` varchar(5) NOT NULL,
  `docxno` varchar(20) DEFAULT NULL,
  `entityno` int(11) NOT NULL,
  `mon` varchar(2) DEFAULT NULL,
  `yr` varchar(4) DEFAULT NULL,
  `xdate` date DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `description` varchar(120) DEFAULT NULL,
  `moredesc` varchar(25) DEFAULT NULL,
  `docno` varchar(20) DEFAULT NULL,
  `applyx` tinyint(1) DEFAULT '0',
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- entitydesc: one description per entry
CREATE TABLE IF Not Exists `entitydesc` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `EntityYear` varchar(4) DEFAULT NULL,
  `EntityMonth` varchar(2) DEFAULT NULL,
  `entityno` int(11) DEFAULT NULL,
  `entitydesc` varchar(200) DEFAULT NULL,
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- erad_masrof: lines of the revenues and expenses account
CREATE TABLE IF Not Exists `erad_masrof` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(50) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `flg` varchar(1) DEFAULT NULL,
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- estehlak: the computed depreciation schedule
CREATE TABLE IF Not Exists `estehlak` (
  `accno` varchar(25) DEFAULT NULL,
  `name` varchar(100) DEFAULT NULL,
  `xdate` date DEFAULT NULL,
  `qty` decimal(18,3) DEFAULT NULL,
  `uprice` decimal(18,3) DEFAULT NULL,
  `total` decimal(18,3) DEFAULT NULL,
  `calcdate` date DEFAULT NULL,
  `Interset` decimal(18,3) DEFAULT NULL,
  `Previnterset` decimal(18,3) DEFAULT NULL,
  `Totinterset` decimal(18,3) DEFAULT NULL,
  `balance` decimal(18,3) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- madeen: accounts on the debit side of each final statement
CREATE TABLE IF Not Exists `madeen` (
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(75) DEFAULT NULL,
  `Rep` varchar(20) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- mezania: lines of the balance sheet
CREATE TABLE IF Not Exists `mezania` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(50) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `flg` varchar(1) DEFAULT NULL,
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- motajara: lines of the trading account
CREATE TABLE IF Not Exists `motajara` (
  `sn` int(11) DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(50) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `flg` varchar(1) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- percentage: depreciation rate per asset account
CREATE TABLE IF Not Exists `percentage` (
  `accno` varchar(25) DEFAULT NULL,
  `description` varchar(75) DEFAULT NULL,
  `percentage` decimal(6,3) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- sermethod: the entry numbering method
CREATE TABLE IF Not Exists `sermethod` (
  `SerMethod` int(11) DEFAULT '0'
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- sheet: the computed trial balance
CREATE TABLE IF Not Exists `sheet` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(75) DEFAULT NULL,
  `PrevMadeen` decimal(18,3) DEFAULT '0.000',
  `PrevDaeen` decimal(18,3) DEFAULT '0.000',
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `BalanceMa` decimal(18,3) DEFAULT '0.000',
  `balanceDa` decimal(18,3) DEFAULT '0.000',
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- takaleef: lines of the operating cost account
CREATE TABLE IF Not Exists `takaleef` (
  `sn` int(11) DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(50) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `flg` varchar(1) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- tempbalance: working table of the account movement screens
CREATE TABLE IF Not Exists `tempbalance` (
  `sn` int(11) DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `accname` varchar(75) DEFAULT NULL,
  `monMa` decimal(18,3) DEFAULT '0.000',
  `monDa` decimal(18,3) DEFAULT NULL,
  `totMa` decimal(18,3) DEFAULT NULL,
  `totDa` decimal(18,3) DEFAULT NULL,
  `balMa` decimal(18,3) DEFAULT NULL,
  `balDa` decimal(18,3) DEFAULT '0.000'
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- tempentity: entry buffer
CREATE TABLE IF Not Exists `tempentity` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `entityno` int(11) NOT NULL,
  `mon` varchar(2) DEFAULT NULL,
  `yr` varchar(4) DEFAULT NULL,
  `xdate` date DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `aname` varchar(75) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `description` varchar(120) DEFAULT NULL,
  `moredesc` varchar(25) DEFAULT NULL,
  `docno` varchar(20) DEFAULT NULL,
  `attachno` int(11) DEFAULT '0',
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 ROW_FORMAT=DYNAMIC;
-- tempentity2: second entry buffer
CREATE TABLE IF Not Exists `tempentity2` (
  `sn` int(11) NOT NULL AUTO_INCREMENT,
  `entityno` int(11) NOT NULL,
  `mon` varchar(2) DEFAULT NULL,
  `yr` varchar(4) DEFAULT NULL,
  `xdate` date DEFAULT NULL,
  `accno` varchar(25) DEFAULT NULL,
  `aname` varchar(75) DEFAULT NULL,
  `madeen` decimal(18,3) DEFAULT '0.000',
  `daeen` decimal(18,3) DEFAULT '0.000',
  `description` varchar(120) DEFAULT NULL,
  `moredesc` varchar(25) DEFAULT NULL,
  `docno` varchar(20) DEFAULT NULL,
  `attachno` int(11) DEFAULT '0',
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8 ROW_FORMAT=DYNAMIC;
-- tempprint: two-column print layout of the final statements
CREATE TABLE IF Not Exists `tempprint` (
  `Madeen` decimal(18,3) DEFAULT NULL,
  `Mad_name` varchar(75) DEFAULT NULL,
  `Daeen` decimal(18,3) DEFAULT NULL,
  `Dae_name` varchar(75) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- thismonth: the stored working period
CREATE TABLE IF Not Exists `thismonth` (
  `xmonth` int(11) DEFAULT NULL,
  `xyear` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- Traceop: one row per sign-in
CREATE TABLE IF Not Exists `Traceop` (
  `SN` int(10) NOT NULL AUTO_INCREMENT,
  `PC` varchar(20) DEFAULT NULL,
  `OpID` varchar(25) DEFAULT NULL,
  `XDATE` date DEFAULT NULL,
  `XTIME` time DEFAULT NULL,
  `operation` varchar(45) DEFAULT NULL,
  `details` varchar(45) DEFAULT NULL,
  `more1` varchar(25) DEFAULT '0',
  `more2` varchar(25) DEFAULT '0',
  `genCompID` varchar(25) DEFAULT NULL,
  PRIMARY KEY (`SN`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
-- Cancelled: disposed assets
CREATE TABLE IF Not Exists `Cancelled` (
  `Sn` int(11) DEFAULT NULL,
  `Name` varchar(100) DEFAULT NULL,
  `AccNo` varchar(25) DEFAULT NULL,
  `Xdate` date DEFAULT NULL,
  `Qty` decimal(18,3) DEFAULT NULL,
  `UPrice` decimal(18,3) DEFAULT NULL,
  `Total` decimal(18,3) DEFAULT NULL,
  `Previnterset` decimal(18,3) DEFAULT NULL,
  `Nesba` decimal(18,3) DEFAULT NULL,
  `DeptNo` int(11) DEFAULT NULL,
  `CancelDate` date DEFAULT NULL,
  `CancelPurpose` varchar(100) DEFAULT NULL,
  `CancelQty` decimal(18,3) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
