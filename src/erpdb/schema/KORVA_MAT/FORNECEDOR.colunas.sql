-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  CHAVE_PIX                      VARCHAR2(100),
  CODIGO_AGENCIA                 NUMBER,
  CODIGO_BANCO                   NUMBER,
  CONTA_CORRENTE_FORNECEDOR      NUMBER,
  DIGITO_AGENCIA                 VARCHAR2(2),
  DIGITO_CONTA_CORRENTE          VARCHAR2(2),
  FORMA_CALCULO_DIFAL            VARCHAR2(1),
  NATUREZA_ESTABELECIMENTO       VARCHAR2(10),
  PREVIDENCIA_SOBRE_RECEITA_BRU  NUMBER(1),
  UF                             VARCHAR2(2),
  CGC                            VARCHAR2(20),
  TIPO_PESSOA                    VARCHAR2(1),
  TIPO_CHAVE                     VARCHAR2(20),
  SITUACAO                       VARCHAR2(1)
);
