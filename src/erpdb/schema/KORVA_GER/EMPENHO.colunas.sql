-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_GER.EMPENHO ADD (
  ATIVO                    NUMBER(1),
  CODIGO_CONTA_CONTABIL    NUMBER,
  CODIGO_GRUPO_EMPENHO     NUMBER,
  DESCRICAO                VARCHAR2(100),
  TIPO_EMPENHO_FINANCEIRO  VARCHAR2(1)
);
