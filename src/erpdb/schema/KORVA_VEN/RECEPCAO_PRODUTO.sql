-- Physical receptions of goods coming back; a normal one (TIPO_RECEPCAO 'N')
-- closed (DATA_ENCERRAMENTO) for an outbound note lets its NF-e be cancelled
-- when the sale was given up.
CREATE TABLE KORVA_VEN.RECEPCAO_PRODUTO (
  ID_RECEPCAO_PRODUTO    NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA         NUMBER,
  SEQUENCIAL_NOTA_SAIDA  NUMBER,
  TIPO_RECEPCAO          VARCHAR2(1),
  DATA_RECEPCAO          DATE,
  DATA_ENCERRAMENTO      DATE
);
