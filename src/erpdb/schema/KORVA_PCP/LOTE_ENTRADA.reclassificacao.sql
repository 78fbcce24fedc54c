-- The weight a batch went into production with.
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  PESO  NUMBER(15,3)
);
