-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.INTEGRACAO_RECURSO ADD (
  PONTEIRO_INTEGRACAO  VARCHAR2(100)
);
