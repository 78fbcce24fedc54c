-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIS.SITUACAO_TRIBUTARIA ADD (
  CODIGO_TIPO_DIFERIMENTO  NUMBER,
  CODIGO_TIPO_REDUCAO      NUMBER,
  CODIGO_TIPO_TRIBUTACAO   NUMBER,
  SUBSTITUICAO_TRIBUTARIA  NUMBER(1)
);
