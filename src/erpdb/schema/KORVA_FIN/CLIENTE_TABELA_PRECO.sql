-- The price tables of a customer's own; PADRAO marks the one proposed first.
CREATE TABLE KORVA_FIN.CLIENTE_TABELA_PRECO (
  CODIGO_CLIENTE           NUMBER NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER NOT NULL,
  PADRAO                   NUMBER(1)
);
