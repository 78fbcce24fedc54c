-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  SIMPLES_NACIONAL  NUMBER(1)
);
