-- The fleet's vehicles as the fleet module publishes them.
CREATE OR REPLACE VIEW KORVA_FRO.V_EQUIPAMENTO AS
SELECT E.* FROM KORVA_FRO.EQUIPAMENTO E;
