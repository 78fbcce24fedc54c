-- Items packed onto a loading list itself, per outbound note when the list
-- is billed by hand (expedition reads them); a list that has any is never
-- deleted when its orders are taken off.
CREATE TABLE KORVA_VEN.ITEM_ROMANEIO (
  ID_ITEM_ROMANEIO       NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ROMANEIO    NUMBER NOT NULL,
  SEQUENCIAL_NOTA_SAIDA  NUMBER,
  SEQUENCIAL_PRODUTO     NUMBER,
  QUANTIDADE             NUMBER(15,3),
  PESO                   NUMBER(15,3)
);
