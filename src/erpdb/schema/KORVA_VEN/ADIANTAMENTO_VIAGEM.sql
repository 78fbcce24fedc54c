-- Advances paid to drivers for a trip, each through a payable title.
CREATE TABLE KORVA_VEN.ADIANTAMENTO_VIAGEM (
  ID_ADIANTAMENTO_VIAGEM   NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER,
  VALOR                    NUMBER(15,2)
);
