-- The entities of the points of sale's customers and card operators;
-- NAO_CONTRIBUINTE_ICMS 1 for one outside the ICMS.
CREATE TABLE KORVA_PDV.ENTIDADE (
  ID_ENTIDADE            NUMBER NOT NULL PRIMARY KEY,
  CPF_CNPJ               VARCHAR2(18),
  NAO_CONTRIBUINTE_ICMS  NUMBER(1)
);
