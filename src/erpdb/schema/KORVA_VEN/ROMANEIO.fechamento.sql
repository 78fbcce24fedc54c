-- The driver's name typed on a loading list whose driver is no employee, and
-- the mark of a list distributed to meat traders ("C").
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  NOME_MOTORISTA  VARCHAR2(100),
  DISTRIBUIR      VARCHAR2(1)
);
