-- The invoice's customer, payment condition, issue date, volumes, weights,
-- totals, freight and nature of operation as billing fills them.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  CODIGO_CLIENTE                 NUMBER,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER,
  DATA_EMISSAO                   DATE,
  QUANTIDADE_VOLUMES             NUMBER,
  ESPECIE_VOLUMES                VARCHAR2(30),
  MARCA                          VARCHAR2(30),
  PESO_LIQUIDO                   NUMBER(15,3),
  PESO_BRUTO                     NUMBER(15,3),
  TOTAL_PRODUTOS                 NUMBER(15,2),
  TIPO_FRETE                     VARCHAR2(1),
  FRETE                          NUMBER(15,2),
  ALIQUOTA_FRETE                 NUMBER(7,4),
  CODIGO_NATUREZA_OPERACAO       NUMBER,
  DESCRICAO_NATUREZA_OPERACAO    VARCHAR2(200),
  OBSERVACOES                    VARCHAR2(4000)
);
