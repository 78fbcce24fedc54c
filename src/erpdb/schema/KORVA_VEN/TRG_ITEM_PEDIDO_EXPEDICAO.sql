-- An order is shipped once its last item is: the loading-list assembly
-- offers only orders marked shipped, while the expedition screens mark the
-- items. Only the step up is taken here: an item reopened for expedition
-- leaves its order as it stands.
CREATE OR REPLACE TRIGGER KORVA_VEN.TRG_ITEM_PEDIDO_EXPEDICAO
AFTER UPDATE OF EXPEDIDO ON KORVA_VEN.ITEM_PEDIDO FOR EACH ROW
BEGIN
  IF :NEW.EXPEDIDO = 1 AND NVL(:OLD.EXPEDIDO, 0) <> 1 THEN
    UPDATE KORVA_VEN.PEDIDO P SET EXPEDIDO = 1
     WHERE P.SEQUENCIAL_PEDIDO = :NEW.SEQUENCIAL_PEDIDO AND NVL(P.EXPEDIDO, 0) <> 1
       AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I
                        WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.EXPEDIDO, 0) <> 1);
  END IF;
END;
/
