-- Slaughter batches with their slaughter date.
CREATE TABLE KORVA_PEC.LOTE_ABATE (
  ID_LOTE_ABATE  NUMBER NOT NULL PRIMARY KEY,
  DATA           DATE
);
