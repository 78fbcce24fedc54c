-- EAN codes of a product per company: nature 'P' own product, 'M'
-- merchandise; standard 'UI' marks internal codes.
CREATE TABLE KORVA_VEN.PRODUTO_EAN (
  SEQUENCIAL_PRODUTO  NUMBER NOT NULL,
  CODIGO_EMPRESA      NUMBER,
  CODIGO_EAN          VARCHAR2(20),
  PADRAO              VARCHAR2(2),
  NATUREZA            VARCHAR2(1)
);
