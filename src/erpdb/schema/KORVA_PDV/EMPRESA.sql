-- The company as the points of sale keep it: name, tax numbers and address
-- the coupons' fiscal texts carry as emitter; REGIME_TRIBUTARIO is the tax
-- regime code of the fiscal texts (1 simplified national regime); CEP leads
-- to the town of KORVA_PDV.CEP.
CREATE TABLE KORVA_PDV.EMPRESA (
  CODIGO_EMPRESA      NUMBER NOT NULL PRIMARY KEY,
  REGIME_TRIBUTARIO   NUMBER(1),
  RAZAO_SOCIAL        VARCHAR2(200),
  NOME_FANTASIA       VARCHAR2(200),
  CGC                 VARCHAR2(18),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  ENDERECO            VARCHAR2(100),
  NUMERO              VARCHAR2(10),
  BAIRRO              VARCHAR2(60),
  CIDADE              VARCHAR2(100),
  UF                  VARCHAR2(2),
  CEP                 VARCHAR2(10),
  FONE                VARCHAR2(20)
);
