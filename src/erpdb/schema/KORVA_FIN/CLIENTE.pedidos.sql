-- The customer as the order list shows it.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER,
  SEQUENCIAL_TABELA_PRECO      NUMBER,
  CGC_MATRIZ                   VARCHAR2(20),
  ENDERECO                     VARCHAR2(100),
  NUMERO                       VARCHAR2(10),
  BAIRRO                       VARCHAR2(60)
);
