-- The company's points of sale: ATIVO 1 in use, MODO_INTEGRACAO 'ONLINE'
-- for one that talks to the database directly; TIPO_EMISSAO the emission
-- type its coupons take, with the reason and moment it entered contingency.
CREATE TABLE KORVA_PDV.PDV (
  SEQUENCIAL_PDV       NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA       NUMBER,
  ATIVO                NUMBER(1),
  MODO_INTEGRACAO      VARCHAR2(20),
  TIPO_EMISSAO         NUMBER(2),
  CONTINGENCIA_DATA    DATE,
  CONTINGENCIA_MOTIVO  VARCHAR2(256)
);
