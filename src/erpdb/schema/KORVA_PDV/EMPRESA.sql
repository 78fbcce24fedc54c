-- The company as the points of sale keep it; REGIME_TRIBUTARIO is the tax
-- regime code of the fiscal texts (1 simplified national regime).
CREATE TABLE KORVA_PDV.EMPRESA (
  CODIGO_EMPRESA     NUMBER NOT NULL PRIMARY KEY,
  REGIME_TRIBUTARIO  NUMBER(1)
);
