-- The lines of a warehouse reception file being imported, per load.
CREATE TABLE KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM (
  SEQUENCIAL_ROMANEIO  NUMBER,
  CODIGO_PRODUTO       VARCHAR2(30),
  QUANTIDADE           NUMBER(15,3),
  UNIDADE              VARCHAR2(10),
  PESO                 NUMBER(15,3),
  CODIGO_BARRAS        VARCHAR2(60),
  CARGA                VARCHAR2(30),
  SEQUENCIAL_PEDIDO    VARCHAR2(30),
  LINHA_ENTREGA        VARCHAR2(30)
);
