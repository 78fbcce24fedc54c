-- Rural properties a coupon can be issued to: their CNPJ and address take
-- the customer's place in the coupon's fiscal text.
CREATE TABLE KORVA_PDV.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER NOT NULL PRIMARY KEY,
  CNPJ_PROPRIEDADE      VARCHAR2(18),
  ENDERECO              VARCHAR2(100),
  NUMERO                VARCHAR2(10),
  BAIRRO                VARCHAR2(60),
  CEP                   VARCHAR2(10),
  TELEFONE              VARCHAR2(20)
);
