-- What the sanitary certificates and transit guides print of a product: its
-- description on the certificate and whether it is edible (1) or not.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  COMESTIVEL             NUMBER(1),
  DESCRICAO_CERTIFICADO  VARCHAR2(200)
);
