-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.DEVOLUCAO_CLIENTE ADD (
  NUMERO_NOTA_ENTRADA  NUMBER(9),
  SITUACAO             VARCHAR2(1)
);
