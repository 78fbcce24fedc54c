-- Where a loading list is expedited ("M" mixed: each order names its place).
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  LOCAL_EXPEDICAO  VARCHAR2(1)
);
