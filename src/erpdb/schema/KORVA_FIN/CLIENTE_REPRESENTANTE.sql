-- The representatives a customer buys through; a deleted link keeps who
-- deleted it and when.
CREATE TABLE KORVA_FIN.CLIENTE_REPRESENTANTE (
  CODIGO_CLIENTE       NUMBER NOT NULL,
  CODIGO_REPRESENTANTE NUMBER NOT NULL,
  DATA_EXCLUSAO        DATE,
  USUARIO_EXCLUSAO     VARCHAR2(30)
);
