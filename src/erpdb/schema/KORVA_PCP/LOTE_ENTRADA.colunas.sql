-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  TARA_TOTAL  NUMBER(15,3)
);
