-- The customer as the order list shows it.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  NOME_FANTAZIA                VARCHAR2(100),
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER,
  SEQUENCIAL_TABELA_PRECO      NUMBER,
  CGC                          VARCHAR2(20),
  CGC_MATRIZ                   VARCHAR2(20),
  TIPO_PESSOA                  VARCHAR2(1),
  ENDERECO                     VARCHAR2(100),
  NUMERO                       VARCHAR2(10),
  BAIRRO                       VARCHAR2(60)
);
