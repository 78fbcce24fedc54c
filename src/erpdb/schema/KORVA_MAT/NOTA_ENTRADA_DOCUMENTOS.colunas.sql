-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS ADD (
  CHAVE_ACESSO              VARCHAR2(44),
  ID_NOTA_FISCAL_PRODUTOR   NUMBER,
  MODELO                    VARCHAR2(3),
  NOTA_ENTRADA_RELACIONADA  NUMBER,
  NOTA_SAIDA_RELACIONADA    NUMBER,
  NUMERO_DOCUMENTO          NUMBER,
  ID_RECEBIMENTO_GADO       NUMBER,
  VALOR_RATEIO              NUMBER(15,2),
  SEQUENCIAL_ROMANEIO       NUMBER,
  ID_CTE                    NUMBER
);
